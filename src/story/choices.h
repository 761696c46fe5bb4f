#pragma once
// A choice item: a question, the answers offered and the responses they lead
// to. Choices, ChoicesQuest and ChoicesHairClothes share this record.
#include <optional>
#include <vector>

#include "story/answer.h"
#include "story/line.h"
#include "story/story_item.h"
#include "story/story_line.h"

namespace TemplateStory {

struct Choices : StoryItem {
  Choices() : StoryItem(GlobalEnum::StoryItemType::Choices) {}
  // selectedAnswer points into listAnswers: a copy would point into the
  // original, a move keeps the list's storage and so stays valid.
  Choices(const Choices&) = delete;
  Choices& operator=(const Choices&) = delete;
  Choices(Choices&&) = default;
  Choices& operator=(Choices&&) = default;

  // Stores answer `index`; an index outside listAnswers logs and clears the choice.
  void SetAnswer(int32_t index);
  // Stores the given answer, which must be one of listAnswers.
  void SetAnswer(const Answer& answer);
  // Re-attaches the book's currentAnswerIndex when no answer is stored yet,
  // then returns the stored answer (nullptr when none).
  const Answer* GetAnswerSelected();
  // Position of the stored answer in listAnswers, -1 when none.
  int32_t GetAnswerIndex() const;
  // The response the stored answer points at; nullptr (logged) when there is
  // no answer or its idResponse names no response.
  const Response* GetResponse() const;
  const Line* GetQuestion() const { return question ? &*question : nullptr; }

  const Answer* selectedAnswer = nullptr;  // points into listAnswers
  std::optional<Line> question;
  std::vector<Answer> listAnswers;
  std::vector<Response> listResponses;
};

}  // namespace TemplateStory
