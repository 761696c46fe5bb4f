// Loads a Yarn story and walks it as `storyhunt dump --walk` does: every
// line printed, the first option taken each time, to the end.
//   node walk_yarn.js STORY.yarn START
'use strict';
const fs = require('fs');
const YarnBound = require('yarn-bound');

const runner = new YarnBound({ dialogue: fs.readFileSync(process.argv[2], 'utf8'), startAt: process.argv[3] });
const out = [];
let steps = 0;
for (;;) {
  const result = runner.currentResult;
  if (!result) break;
  if (result.options) {
    out.push(steps++ + ' answer 0: ' + JSON.stringify(result.options[0].text));
    if (result.isDialogueEnd) break;
    runner.advance(0);
  } else {
    const tags = result.hashtags && result.hashtags.length ? ' [' + result.hashtags.join('#') + ']' : '';
    const who = result.markup && result.markup.find((m) => m.name === 'character');
    out.push(steps++ + ' line: ' + JSON.stringify(result.text.trimEnd()) + tags + (who ? ' (' + who.properties.name + ')' : ''));
    if (result.isDialogueEnd) break;
    runner.advance();
  }
}
out.push('stop: end of story (' + steps + ' steps)');
process.stdout.write(out.join('\n') + '\n');
