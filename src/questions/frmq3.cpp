/*
 * Shows the lesson held by HeldLesson one question at a time, with ViewerPosition as a 0-based
 * index into its filled entries. Each load reads the setting row's Questionp switch once into
 * m_answersAllowed. That flag decides whether Combot, the correct option, may appear: at load it
 * is shown for the first question, every next or back press hides it, and a Label5 click reveals
 * it again.
 */
#include "questions/frmq3.h"

#include "platform/Bindings.h"
#include "platform/BusyMessages.h"
#include "platform/Convert.h"
#include "platform/DataControl.h"
#include "platform/MouseEvents.h"
#include "platform/MsgBox.h"
#include "questions/HeldLesson.h"
#include "questions/QuestionText.h"
#include "shell/Module1.h"

using namespace Module1;

void frmq3::Connect() {
    auto &u = ui();
    Adodc4 = new DataControl(Widget());
    AlignQuestionLines(u.tq);
    On(*this, u.cmdnext, &QPushButton::clicked, [this] { cmdnext_Click(); });
    On(*this, u.cmdback, &QPushButton::clicked, [this] { cmdback_Click(); });
    // A release counts as a click only when it is the left button and happens inside the label, so
    // dragging off the label cancels the click.
    MouseEvents::Install(u.Label5, {.up = [this](Qt::MouseButton button, Qt::MouseButtons, QPoint pos) {
                             if (button == Qt::LeftButton && ui().Label5->rect().contains(pos))
                                 Label5_Click();
                         }});
}

void frmq3::Disconnect() { Adodc4 = nullptr; }

void frmq3::Form_Load() {
    ui().DarsBox->setText(CurrentLessonName);
    ViewerPosition = 0;
    ReadAnswerAccess();
    // The first question shows its correct option only where the answers may be seen.
    ui().Combot->setVisible(m_answersAllowed);
}

// A switch that cannot be read keeps the answers hidden.
void frmq3::ReadAnswerAccess() {
    m_answersAllowed = false;
    Adodc4->ConnectionString = ConnectionString;
    Adodc4->RecordSource = QStringLiteral("select * from setting");
    try {
        Adodc4->Refresh();
        Recordset &rs = Adodc4->Recordset();
        // An empty setting table takes the same path as a failed read, so the message appears and
        // the answers stay hidden.
        if (rs.IsEOF())
            throw Db::DbError(QStringLiteral("the setting table has no row"));
        // The display text, read as a number, must equal -1: "-1" allows the answers, while "0" or
        // "1" keep them hidden.
        m_answersAllowed = Convert::Val(Bindings::DisplayText(rs.Value(QStringLiteral("Questionp")))) == -1;
    } catch (const Db::DbError &error) {
        // The critical message appears only when TellIfBusy returns false.
        if (!Db::TellIfBusy(error))
            MsgBox(QStringLiteral(" تنظيمات دسترسي از پايگاه داده خوانده نشد "), Msg::vbCritical, QString());
    }
}

void frmq3::Form_Activate() {
    ViewerPosition = 0;
    // With no held entries the position still resets, but the screen keeps what it showed.
    if (HeldLesson::FilledEntries() >= 1)
        ShowViewerQuestion(0);
}

void frmq3::ShowViewerQuestion(int k) { HeldLesson::Show(ui(), k); }

void frmq3::cmdnext_Click() {
    // With 3 entries, position 2 stays at 2.
    if (ViewerPosition + 1 < HeldLesson::FilledEntries()) {
        ++ViewerPosition;
        ShowViewerQuestion(ViewerPosition);
    }
    // The correct option hides even when the position did not move, so it must be asked for again.
    ui().Combot->setVisible(false);
}

void frmq3::cmdback_Click() {
    if (ViewerPosition > 0) {
        --ViewerPosition;
        ShowViewerQuestion(ViewerPosition);
    }
    ui().Combot->setVisible(false);
}

void frmq3::Label5_Click() {
    if (m_answersAllowed)
        ui().Combot->setVisible(true);
}
