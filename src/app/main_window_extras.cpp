// The main window's about box, help, web links and first-run sequence.
#include "app/main_window.h"

#include "extras/about_dialog.h"
#include "extras/first_run_dialog.h"
#include "extras/links.h"
#include "extras/shell_link.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

#include <functional>

namespace {
// Turns a left click on a label (press released over it) into a call.
class LabelClick : public QObject {
public:
    LabelClick(QObject *parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *me = static_cast<QMouseEvent *>(event);
            auto *w = qobject_cast<QWidget *>(watched);
            if (w && me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint())) {
                onClick_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

const QString kHelpNotice = QStringLiteral("Работаю на этим. В этой версии только помощь он-лайн.");
} // namespace

void TForm1::connectExtrasHandlers()
{
    connect(N10, &QAction::triggered, this, [this] { N14Click(); });
    connect(N14, &QAction::triggered, this, [this] { N14Click(); });
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { N14Click(); });
    connect(N12, &QAction::triggered, this, [this] { N12Click(); });
    connect(Licenze1, &QAction::triggered, this, [this] { Licenze1Click(); });
    connect(N15, &QAction::triggered, this, [this] { N15Click(); });

    PopupMenu2->clear();
    for (int i = 0; i < int(Links::partners.size()); ++i) {
        QAction *item = PopupMenu2->addAction(Links::partners[i].siteName);
        connect(item, &QAction::triggered, this, [this, i] { PopupMenu2Click(i); });
    }

    auto *consulting = new LabelClick(this, [this] { Label19Click(); });
    Label19->installEventFilter(consulting);
    Label20->installEventFilter(consulting);
}

void TForm1::N15Click()
{
    if (AboutBox)
        interaction_->execDialog(*AboutBox);
    FormPaint();
}

void TForm1::N14Click()
{
    interaction_->showMessage(kHelpNotice);
    interaction_->openLink(QUrl(Links::helpPage));
}

void TForm1::N12Click()
{
    interaction_->openLink(QUrl(Links::makerMailto));
}

void TForm1::PopupMenu2Click(int item)
{
    if (item >= 0 && item < int(Links::partners.size()))
        interaction_->openLink(QUrl(Links::partners[item].address));
}

void TForm1::Label19Click()
{
    interaction_->openLink(QUrl(Links::astrologyAddress));
}

void TForm1::Licenze1Click()
{
    if (!OKBottomDlg1)
        return;
    OKBottomDlg1->showAgreementOnly();
    // Cancel (its button or Esc) has already asked for the end; any other way out counts the same.
    if (interaction_->execDialog(*OKBottomDlg1) != QDialog::Accepted && !EndRequested)
        requestEnd();
}

void TForm1::runFirstRunSequence()
{
    FirstRunPending = false;
    if (!OKBottomDlg1)
        return;
    const int result = interaction_->execDialog(*OKBottomDlg1);
    // The box counts whichever button closed the dialog; a shortcut that cannot be written is no error.
    if (OKBottomDlg1->CheckBox1->isChecked())
        CreateShellLink(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                        QCoreApplication::applicationFilePath(), QString(), QCoreApplication::applicationDirPath(),
                        QString(), windowTitle());
    if (result != QDialog::Accepted && !EndRequested)
        requestEnd();
}
