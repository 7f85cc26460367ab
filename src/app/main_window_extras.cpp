// The main window's about box, help, web links and first-run sequence.
#include "app/main_window.h"

#include "app/click_filter_qt.h"
#include "extras/about_dialog.h"
#include "extras/first_run_dialog.h"
#include "extras/links.h"
#include "extras/shell_link.h"
#include "lang/language_lines.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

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

    onLeftClick(Label19, [this] { Label19Click(); });
    onLeftClick(Label20, [this] { Label19Click(); });
}

void TForm1::N15Click()
{
    createDialogs();
    interaction_->execDialog(*AboutBox);
    FormPaint();
}

void TForm1::N14Click()
{
    interaction_->showMessage(
        lngOr(kLineHelpNotice, QStringLiteral("Работаю на этим. В этой версии только помощь он-лайн.")));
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
    createDialogs();
    OKBottomDlg1->showAgreementProblem();
    OKBottomDlg1->showAgreementOnly();
    // Cancel (its button or Esc) declines the agreement and ends the program, through the ordinary close
    // sequence, so that the run's marks and table are kept.
    if (interaction_->execDialog(*OKBottomDlg1) != QDialog::Accepted)
        close();
}

void TForm1::runFirstRunSequence()
{
    FirstRunPending = false;
    createDialogs();
    OKBottomDlg1->showAgreementProblem();
    const int result = interaction_->execDialog(*OKBottomDlg1);
    // Nothing has been done yet at the first start: Cancel ends the program without writing anything.
    // The box counts whichever button closed the dialog; a shortcut that cannot be written is no error.
    if (OKBottomDlg1->CheckBox1->isChecked()) {
        // The icon shipped beside the program, when it is there.
        const QString icon = QDir(QCoreApplication::applicationDirPath()).filePath(kProgramIconFileName);
        CreateShellLink(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                        QCoreApplication::applicationFilePath(), QString(), QCoreApplication::applicationDirPath(),
                        QString(), windowTitle(), QFileInfo::exists(icon) ? icon : QString());
    }
    if (result != QDialog::Accepted && !EndRequested)
        requestEnd();
}
