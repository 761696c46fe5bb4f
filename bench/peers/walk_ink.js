// Loads a compiled ink story and walks it as `storyhunt dump --walk` does:
// every line printed, the first choice taken each time, to the end.
//   node walk_ink.js STORY.json         load the compiled story and walk it
//   node walk_ink.js --compile STORY.ink OUT.json   compile once (not timed)
'use strict';
const fs = require('fs');

if (process.argv[2] === '--compile') {
  const { Compiler } = require('inkjs/full');
  const compiler = new Compiler(fs.readFileSync(process.argv[3], 'utf8'));
  const story = compiler.Compile();
  if (!story) {
    console.error('walk_ink: ' + compiler.errors.join('\n'));
    process.exit(1);
  }
  fs.writeFileSync(process.argv[4], story.ToJson());
  process.exit(0);
}

const { Story } = require('inkjs');
const story = new Story(fs.readFileSync(process.argv[2], 'utf8'));
const out = [];
let steps = 0;
for (;;) {
  while (story.canContinue) {
    const line = story.Continue();
    const tags = story.currentTags.length ? ' [' + story.currentTags.join('#') + ']' : '';
    out.push(steps++ + ' line: ' + JSON.stringify(line.trimEnd()) + tags);
  }
  if (story.currentChoices.length === 0) break;
  out.push(steps++ + ' answer 0: ' + JSON.stringify(story.currentChoices[0].text));
  story.ChooseChoiceIndex(0);
}
out.push('stop: end of story (' + steps + ' steps)');
process.stdout.write(out.join('\n') + '\n');
