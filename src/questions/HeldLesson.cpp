/*
 * Reads and restores the shared Module1 question arrays: FilledEntries bounds the readable entries
 * by the count and every array's columns, Take copies them with name and count, and PutBack writes
 * a copy back.
 */
#include "questions/HeldLesson.h"

#include <algorithm>

namespace HeldLesson {

int FilledEntries() {
    using namespace Module1;
    // Any array with fewer rows than Show reads leaves no whole entry.
    if (QuestionTexts.Rows() < 1 || AnswerTexts.Rows() < 4 || CorrectOptions.Rows() < 2)
        return 0;
    // For example, a count of 10 with 8 answer columns gives 8, and a negative count gives 0.
    return std::max(0, std::min({QuestionCount, QuestionTexts.Columns(), AnswerTexts.Columns(), CorrectOptions.Columns()}));
}

Copy Take() {
    using namespace Module1;
    return {CurrentLessonName, QuestionCount, QuestionTexts, AnswerTexts, CorrectOptions};
}

void PutBack(const Copy &copy) {
    using namespace Module1;
    CurrentLessonName = copy.name;
    QuestionCount = copy.count;
    QuestionTexts = copy.questions;
    AnswerTexts = copy.answers;
    CorrectOptions = copy.options;
}

} // namespace HeldLesson
