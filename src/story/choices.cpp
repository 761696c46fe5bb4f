/*
 * Keeps track of the chosen answer as a pointer into listAnswers and finds the response it leads
 * to. The position is worked out from the pointer when asked for, and the list must not reallocate
 * while an answer is selected.
 */
#include "story/choices.h"

#include <string>

#include "platform/core/log.h"
#include "story/global_variables.h"
#include "story/story_book.h"

namespace TemplateStory {

void Choices::SetAnswer(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(listAnswers.size())) {
    // A restored cursor can name an answer the content no longer has.
    platform::Log::Error("Ne postoji odgovor: " + std::to_string(index));
    selectedAnswer = nullptr;
    return;
  }
  selectedAnswer = &listAnswers[static_cast<size_t>(index)];
}

void Choices::SetAnswer(const Answer& answer) { selectedAnswer = &answer; }

const Answer* Choices::GetAnswerSelected() {
  const auto& book = GlobalVariables::storyBook;
  // A negative currentAnswerIndex means there is nothing to restore, so it is not passed on and
  // logs no error.
  if (selectedAnswer == nullptr && book && book->currentAnswerIndex >= 0) SetAnswer(book->currentAnswerIndex);
  return selectedAnswer;
}

int32_t Choices::GetAnswerIndex() const {
  for (size_t i = 0; i < listAnswers.size(); ++i) {
    // Compares addresses, not contents: a copy of an answer gives -1, and two answers with equal
    // text stay distinct.
    if (&listAnswers[i] == selectedAnswer) return static_cast<int32_t>(i);
  }
  return -1;
}

const Response* Choices::GetResponse() const {
  if (selectedAnswer == nullptr) return nullptr;
  int32_t id = selectedAnswer->idResponse;
  if (id < 0 || id >= static_cast<int32_t>(listResponses.size())) {
    platform::Log::Error("Ne postoji responese: " + std::to_string(id));
    return nullptr;
  }
  return &listResponses[static_cast<size_t>(id)];
}

}  // namespace TemplateStory
