/*
 * Carries out the program's interaction through the real desktop. Modal forms run in their own
 * event loop, and boxes are Qt message boxes over the opener window. Sounds, printer setup,
 * opening documents, pointer moves, event processing, the time and popup menus go to the system or
 * to Qt. CurrentInteraction returns the interaction given to SetInteraction, or this desktop one
 * while none is set; passing null brings the desktop one back.
 */
#include "platform/widgets/DesktopInteraction.h"

#include "platform/os/Sounds.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Opener.h"
#include "platform/widgets/WindowSystem.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>

namespace widgets {

namespace {
Interaction* installed = nullptr;
}

Interaction& CurrentInteraction()
{
    // Made on first use; it lives until the program ends.
    static DesktopInteraction desktop;
    return installed ? *installed : desktop;
}

void SetInteraction(Interaction* interaction)
{
    installed = interaction;
}

int DesktopInteraction::ShowModal(Form& form)
{
    QEventLoop loop;
    QObject::connect(&form, &Form::ModalEnded, &loop, &QEventLoop::quit);
    form.BeginModal();
    // A form whose result is already set while it begins never enters the loop, which would
    // otherwise wait for a ModalEnded that has already passed.
    if (form.ModalResult() == mrNone)
        loop.exec(QEventLoop::DialogExec);
    form.EndModal();
    return form.ModalResult();
}

void DesktopInteraction::PlaySound(Sound sound)
{
    switch (sound) {
    case Sound::Exclamation:
        os::PlaySystemSound(os::SystemSound::Exclamation);
        break;
    case Sound::Question:
        os::PlaySystemSound(os::SystemSound::Question);
        break;
    case Sound::Asterisk:
        os::PlaySystemSound(os::SystemSound::Asterisk);
        break;
    }
}

QString BoxTitle(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error:
    case BoxKind::ErrorYesNo:
    case BoxKind::ErrorNoSound:
        return QStringLiteral("エラー");
    case BoxKind::Question:
        return QStringLiteral("確認");
    case BoxKind::Warning:
        return QStringLiteral("警告");
    case BoxKind::Plain:
    case BoxKind::Exception:
        break;
    }
    // Plain and Exception boxes carry the program's title, or Qt's application name when the
    // application object is not an Application.
    Application* app = Application::Instance();
    return app ? app->Title : QCoreApplication::applicationName();
}

int DesktopInteraction::ShowBox(BoxKind kind, const QString& text)
{
    // Critical with an OK button is the default, used for Error, ErrorNoSound and Exception.
    // Question and ErrorYesNo get Yes and No, and Plain has no icon.
    QMessageBox::Icon icon = QMessageBox::Critical;
    bool yesNo = false;
    switch (kind) {
    case BoxKind::Question:
        icon = QMessageBox::Question;
        yesNo = true;
        break;
    case BoxKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case BoxKind::ErrorYesNo:
        yesNo = true;
        break;
    case BoxKind::Plain:
        icon = QMessageBox::NoIcon;
        break;
    default:
        break;
    }
    QMessageBox box(icon, BoxTitle(kind), text, QMessageBox::NoButton, OpenerWindow());
    // Plain text, so a message holding "<" or "&" is shown as written rather than read as markup.
    box.setTextFormat(Qt::PlainText);
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No); // Esc and the close box answer No
        return box.exec() == QMessageBox::Yes ? mrYes : mrNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return mrOk;
}

QString DesktopInteraction::OpenPicture(const QString& initialDir, const QString& fileName,
                                        const QStringList& filters)
{
    std::unique_ptr<QFileDialog> dialog = MakePictureDialog(initialDir, fileName, filters);
    // Cancel, or an accept with no file chosen, gives an empty string.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().first();
}

bool DesktopInteraction::PrinterSetup()
{
    // The printer chosen is not kept; only whether the operator accepted the dialog is returned.
    QPrinter printer;
    QPrintDialog dialog(&printer, OpenerWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopInteraction::OpenDocument(const QString& hostPath)
{
    // True means only that the opener was started, not that the file opened.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {hostPath});
}

void DesktopInteraction::MovePointer(const QPoint& globalPos)
{
    // Left out where the desktop does not let a program move it, rather than complained of.
    if (PointerMovable())
        QCursor::setPos(globalPos);
}

void DesktopInteraction::ProcessMessages()
{
    QCoreApplication::processEvents();
}

TDateTime DesktopInteraction::Now()
{
    return ::Now();
}

qint64 DesktopInteraction::Ticks()
{
    // The timer starts at the first call, so the ticks count from then, not from program start.
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

QAction* DesktopInteraction::Popup(QMenu& menu, const QPoint& globalPos)
{
    return menu.exec(globalPos);
}

} // namespace widgets
