/*
 * Drives one exam's screen: a header, one question at a time from the shared question arrays, and
 * a one-second clock. BindControls must come first: it takes the controls, styles the question
 * frame, and starts the timer and the button handlers. ReleaseControls drops them again. The
 * question number, the per-question seconds and the elapsed-time digits are kept in their labels'
 * text and parsed back on every tick. The clock counts only after ShowQuestion has run once. A
 * full per-question or whole-exam bar moves on exactly as the Next button would.
 */
#include "exams/ExamDisplay.h"

#include <QDate>
#include <QLocale>
#include <QPalette>
#include <algorithm>

#include "exams/ExamTexts.h"
#include "platform/Clocks.h"
#include "platform/Convert.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "shell/Module1.h"

using namespace Module1;

namespace {
int numberIn(const QLabel *label) { return int(Convert::Val(label->text())); }

// A bar never goes past its maximum; reaching it is what the time limits look for.
void advance(QProgressBar *bar, int step) { bar->setValue(std::min(bar->value() + step, bar->maximum())); }
} // namespace

void ExamDisplay::BindControls(const ExamControls &controls) {
    c = controls;
    // Nothing counts until the first question is shown.
    m_counting = false;

    // Light text on a dark ground, so the review's bright option colours stay readable.
    QPalette palette = c.QuestionFrame->palette();
    palette.setColor(QPalette::Window, QColor(28, 38, 64));
    palette.setColor(QPalette::WindowText, QColor(240, 240, 240));
    c.QuestionFrame->setPalette(palette);
    c.QuestionFrame->setAutoFillBackground(true);

    FormWidget *widget = m_window.Widget();
    // The timer is parented to the window's widget, so it goes away with it. It ticks once a
    // second.
    m_timer = new QTimer(widget);
    m_timer->setInterval(1000);
    Clocks::OnTick(m_timer, widget, [this] { ExamClockTick(); });
    m_timer->start();
    Guard::Connect(c.Cmd_NextQ, &QPushButton::clicked, widget, [this] { Cmd_NextQ_Click(); });
    Guard::Connect(c.Cmd_Cancel, &QPushButton::clicked, widget, [this] { Cmd_Cancel_Click(); });
}

void ExamDisplay::ReleaseControls() {
    c = ExamControls();
    m_timer = nullptr;
    m_counting = false;
}

void ExamDisplay::ShowHeader() {
    c.Date_Lable->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    c.K_Lable->setText(SelectedTraineeName);
    c.Full_Time->setText(TotalMinutesText);
    c.Label7->setText(QString::number(SecondsPerQuestion));
    c.Label4->setText(QString::number(QuestionCount));
    c.K_Dars->setText(CurrentLessonName);
    // PBar1 spans the whole exam in seconds, for example 20 questions × 30 seconds = 600. PBar2
    // spans one question.
    c.PBar1->setRange(0, int(QuestionCount) * int(SecondsPerQuestion));
    c.PBar2->setRange(0, int(SecondsPerQuestion));
    c.PBar1->setValue(0);
    c.PBar2->setValue(0);
}

bool ExamDisplay::ShowQuestion() {
    // Column i of each array is question i. A QuestionIndex outside any of the three arrays shows
    // nothing and returns false.
    if (QuestionIndex < 0 || QuestionIndex >= QuestionTexts.Columns() || QuestionIndex >= AnswerTexts.Columns() ||
        QuestionIndex >= CorrectOptions.Columns())
        return false;
    c.PBar2->setValue(0);
    c.PTime->setText(QStringLiteral("0"));
    c.QBox->setText(QuestionTexts(0, QuestionIndex));
    for (int k = 0; k < 4; ++k)
        c.AnsBox[k]->setText(AnswerTexts(k, QuestionIndex));
    CurrentCorrectOption = CorrectOptions(0, QuestionIndex);
    // After this, QuestionIndex counts the questions shown, so the current question is column
    // QuestionIndex − 1.
    ++QuestionIndex;
    // The shown number counts up from its own label, not from QuestionIndex.
    c.NumBox->setText(QString::number(NumberShown() + 1));
    m_counting = true;
    return true;
}

int ExamDisplay::NumberShown() const { return numberIn(c.NumBox); }

QString ExamDisplay::ElapsedText() const {
    // This reads tens of minutes, minutes, T5's text, tens of seconds, then seconds.
    return c.T4->text() + c.T3->text() + c.T5->text() + c.T2->text() + c.T1->text();
}

void ExamDisplay::ExamClockTick() {
    if (!m_window.IsLoaded() || !m_counting)
        return;
    advance(c.PBar1, m_step);
    advance(c.PBar2, m_step);
    c.PTime->setText(QString::number(numberIn(c.PTime) + m_step));

    // The digits count one a second whatever the step; the tens of minutes do not wrap.
    c.T1->setText(QString::number(numberIn(c.T1) + 1));
    if (c.T1->text() == QLatin1String("10")) {
        c.T1->setText(QStringLiteral("0"));
        c.T2->setText(QString::number(numberIn(c.T2) + 1));
    }
    if (c.T2->text() == QLatin1String("6")) {
        c.T2->setText(QStringLiteral("0"));
        c.T3->setText(QString::number(numberIn(c.T3) + 1));
    }
    if (c.T3->text() == QLatin1String("10")) {
        c.T3->setText(QStringLiteral("0"));
        c.T4->setText(QString::number(numberIn(c.T4) + 1));
    }

    // When a question's time runs out, the bar and the seconds restart and the exam moves on as if
    // Next were pressed.
    if (c.PBar2->value() == c.PBar2->maximum()) {
        c.PBar2->setValue(0);
        c.PTime->setText(QStringLiteral("0"));
        Cmd_NextQ_Click();
        // The last question's time may have ended the exam and closed the window.
        if (!m_window.IsLoaded())
            return;
    }
    // The timer stops before the final advance, so no further tick can follow the exam's end.
    if (c.PBar1->value() == c.PBar1->maximum()) {
        m_timer->stop();
        Cmd_NextQ_Click();
    }
}

void ExamDisplay::Cmd_Cancel_Click() {
    // Leaving by Cancel marks the exam unfinished, so RunExamForm's Form_QueryUnload asks for
    // confirmation first.
    ExamFinished = false;
    m_window.Unload();
}

bool ExamDisplay::ConfirmLeave(const QString &question) {
    // A tick must not end the exam under the open question.
    const bool running = m_timer && m_timer->isActive();
    if (m_timer)
        m_timer->stop();
    if (MsgBox(question, Msg::vbYesNo + Msg::vbExclamation, ExamTexts::WarningTitle) == Msg::vbYes) {
        ResetChartGlobals();
        return true;
    }
    if (running && m_timer)
        m_timer->start();
    return false;
}
