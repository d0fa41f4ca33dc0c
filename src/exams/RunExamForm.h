#pragma once
// The timed exam: draws or keeps the lesson's question set, shows it one question at a time under
// the clock, counts the answers and stores the report card.
#include <array>
#include <cstdint>

#include "exams/ExamDisplay.h"
#include "platform/DataControl.h"
#include "platform/Form.h"
#include "ui_RunExamForm.h"

class RunExamForm : public UiForm<Ui::RunExamForm>, public ExamDisplay {
public:
    RunExamForm() : UiForm(QStringLiteral("RunExamForm")), ExamDisplay(*this, 1) {}

    // Of the boxes shown ticked, the one ticked last; 0 when none is. Next records it.
    uint8_t ChosenOption = 0;

    // The question set (drawn anew in start mode 2), loaded and the first question shown.
    void PrepareExam();
    // Next: counts the question on screen and shows the next one, or finishes the exam.
    void RecordAnswerAndAdvance();
    void Cmd_NextQ_Click() override { RecordAnswerAndAdvance(); }

    DataControl &Adodc1() {
        Widget();
        return *m_adodc1;
    }
    DataControl &Adodc2() {
        Widget();
        return *m_adodc2;
    }

protected:
    void Connect() override;
    void Disconnect() override;
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_QueryUnload() override;

private:
    uint8_t tickedOption() const;
    bool drawQuestionSet();
    bool loadQuestionSet();
    void refuseExam(const QString &message);
    void finish();
    bool computeScore();
    void storeReportCard(bool scored);
    void writeReportCard(const QString &examDate, bool scored, bool reopen);

    DataControl *m_adodc1 = nullptr;
    DataControl *m_adodc2 = nullptr;
    bool m_prepared = false; // the first activation after a load has made the exam
    bool m_noExam = false;   // the exam could not be made: closing asks nothing
    // The order of ticking: each tick of a box takes the next number, an untick 0.
    std::array<uint64_t, 4> m_tickedAt{};
    uint64_t m_ticks = 0;
};
