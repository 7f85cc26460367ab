// The import dialog: past draws from a text file of one draw per line.
#include "results/import_dialog.h"

#include "app/busy_cursor_qt.h"
#include "app/cp1251.h"
#include "app/main_window.h"
#include "app/new_lottery_dialog.h"
#include "app/translations_qt.h"
#include "app/undo_history_qt.h"
#include "lang/language_lines.h"
#include "results/results_model.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>

namespace {
// Files from this size (some 500,000 draws of 6 from 49) take long enough to load and check to show a
// busy cursor.
constexpr qint64 kBusyImportBytes = 8 << 20;

const QString kImportSuffix = QStringLiteral("txt");
} // namespace

TImportOKBottomDlg3::TImportOKBottomDlg3(TForm1 &form) : QDialog(&form), form_(form)
{
    setFixedSize(488, 240);
    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 472, 192);

    Label4 = new QLabel(Bevel1);
    Label4->setGeometry(12, 8, 448, 18);
    Label4->setAlignment(Qt::AlignCenter);
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);

    SpinEdit1 = new QSpinBox(Bevel1);
    SpinEdit1->setRange(1, 98);
    SpinEdit1->setGeometry(12, 34, 60, 26);
    Label1 = new QLabel(Bevel1);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(76, 34, 60, 26);
    SpinEdit2 = new QSpinBox(Bevel1);
    SpinEdit2->setRange(2, 99);
    SpinEdit2->setGeometry(140, 34, 60, 26);
    // A typed value counts once it is committed (Enter, leaving the box), so the rule keeping K below N
    // does not act on the first digit of a two-digit number.
    for (QSpinBox *s : {SpinEdit1, SpinEdit2}) {
        s->setKeyboardTracking(false);
        selectTextOnFocus(*s);
    }
    SpinEdit1->setValue(6);
    SpinEdit2->setValue(49);

    Button1 = new QPushButton(Bevel1);
    Button1->setGeometry(320, 34, 140, 26);
    // Enter after choosing a file imports it (OK is the default button) instead of opening the chooser again.
    Button1->setAutoDefault(false);

    Label3 = new QLabel(Bevel1);
    Label3->setGeometry(12, 72, 300, 18);
    Edit1 = new QLineEdit(QStringLiteral(","), Bevel1);
    Edit1->setGeometry(320, 68, 40, 24);
    Label5 = new QLabel(Bevel1);
    Label5->setGeometry(12, 98, 120, 18);
    Label6 = new QLabel(Bevel1);
    Label6->setGeometry(136, 98, 80, 18);

    CheckBox1 = new QCheckBox(Bevel1);
    CheckBox1->setGeometry(12, 122, 448, 22);
    CheckBox2 = new QCheckBox(Bevel1);
    CheckBox2->setGeometry(12, 144, 448, 22);
    CheckBox2->setChecked(true);

    Label2 = new QLabel(Bevel1);
    Label2->setGeometry(12, 168, 448, 18);

    OKBtn = new QPushButton(this);
    OKBtn->setGeometry(161, 208, 75, 25);
    OKBtn->setDefault(true);
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton(this);
    CancelBtn->setGeometry(252, 208, 75, 25);

    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { SpinEdit2Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The loaded lines are tested again with every setting that changes how they are read.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { testLoadedLines(false); });
    for (QCheckBox *box : {CheckBox1, CheckBox2})
        connect(box, &QCheckBox::toggled, this, [this] { testLoadedLines(false); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    Edit1->installEventFilter(this);
    // A switch of the interface's language reaches every text of the dialog, the file's status included.
    connect(&form_, &TForm1::languageChanged, this, [this] {
        Label1->setText(form_.Label1);
        applyLanguage();
        showStatus();
    });

    FormCreate();

    // A lottery's own history file needs no separator or format boxes: this dialog closes, and the
    // file's own preview opens once it has.
    Button2 = new QPushButton(Bevel1);
    Button2->setGeometry(300, 96, 160, 24);
    const auto button2Texts = [this] {
        Button2->setText(form_.lngOr(kLineDrawFileImportButton, QStringLiteral("Lottery's own file…")));
        Button2->setToolTip(form_.lngOr(kLineDrawFileImport, QStringLiteral("Import a lottery's history file…")));
    };
    button2Texts();
    connect(&form_, &TForm1::languageChanged, this, button2Texts);
    connect(Button2, &QPushButton::clicked, this, [this] {
        reject();
        QTimer::singleShot(0, &form_, [form = &form_] { form->DrawFile1Click(true); });
    });
}

void TImportOKBottomDlg3::takeMainWindowDefinition()
{
    Label1->setText(form_.Label1);
    // The change handlers run on each change; as the main window keeps K < N, both end as there.
    SpinEdit1->setValue(form_.K());
    SpinEdit2->setValue(form_.N());
    Edit1Exit();
}

void TImportOKBottomDlg3::FormCreate()
{
    takeMainWindowDefinition();
    applyLanguage();
    showStatus();
}

void TImportOKBottomDlg3::applyLanguage()
{
    // A line the language file lacks shows the dialog's built-in English text.
    setWindowTitle(form_.lngOr(kLineImport, QStringLiteral("Import from text file")));
    Label4->setText(form_.lngOr(kLineImportHeading, QStringLiteral("Impotr result lottery")));
    Label3->setText(form_.lngOr(kLineEnterSeparator, QStringLiteral("Enter separator between number")));
    Label5->setText(form_.lngOr(kLineSeparator, QStringLiteral("Separator=")));
    CheckBox1->setText(form_.lngOr(kLineHasDrawNumber, QStringLiteral("There is number of circulation")));
    CheckBox2->setText(form_.lngOr(kLineLeadingZeros, QStringLiteral("Numbers as 01,02,...(no 1,2,...)")));
    Button1->setText(form_.lngOr(kLineFileOpen, QStringLiteral("File open")));
    OKBtn->setText(standardButtonText(QDialogButtonBox::Ok));
    CancelBtn->setText(standardButtonText(QDialogButtonBox::Cancel));
    StatusNoFile = form_.lngOr(kLineFileNotOpen, QStringLiteral("File not open"));
    StatusSymbols = form_.lngOr(kLineBadSymbol, QStringLiteral("In file no correct symbol"));
    StatusLengths = form_.lngOr(kLineUnevenLines, QStringLiteral("In file string various length"));
    StatusCount = form_.lngOr(kLineWrongCount, QStringLiteral("No true count number"));
    StatusAtLine = form_.lngOr(kLineImportFailedAtLine, QStringLiteral("%1 (line %2)."));
    StatusBadCharacter = form_.lngOr(kLineImportBadCharacter, QStringLiteral("%1 (line %2, character \"%3\")."));
    StatusBadCharacterCode =
        form_.lngOr(kLineImportBadCharacterCode, QStringLiteral("%1 (line %2, character with code %3)."));
    StatusEmptyLine = form_.lngOr(kLineImportEmptyLine, QStringLiteral("%1 (line %2 is empty)."));
    StatusEmptyField = form_.lngOr(kLineImportEmptyField, QStringLiteral("Line %1: field %2 is empty."));
    StatusNotANumber = form_.lngOr(kLineImportNotANumber,
                                   QStringLiteral("Line %1: \"%2\" is not a number from 1 to %3 (one or two digits)."));
    StatusRepeated = form_.lngOr(kLineImportRepeated, QStringLiteral("Line %1: the number \"%2\" occurs twice."));
}

void TImportOKBottomDlg3::showStatus()
{
    if (loadedPath_.isEmpty())
        Label2->setText(StatusNoFile);
    else if (lastCheck_.test == ImportTest::Passed)
        Label2->setText(QStringLiteral("File - ") +
                        QDir::toNativeSeparators(QFileInfo(loadedPath_).absoluteFilePath()));
    else
        Label2->setText(failureText(lastCheck_, testedWith_.n));
}

void TImportOKBottomDlg3::FormShow()
{
    // OK, the status, the loaded lines and both format boxes keep the state of the last showing; a new K
    // or N from the main window tests the lines again.
    takeMainWindowDefinition();
}

void TImportOKBottomDlg3::SpinEdit1Change()
{
    keepKBelowN(*SpinEdit1, *SpinEdit2, true);
    testLoadedLines(false);
}

void TImportOKBottomDlg3::SpinEdit2Change()
{
    keepKBelowN(*SpinEdit1, *SpinEdit2, false);
    testLoadedLines(false);
}

bool TImportOKBottomDlg3::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the box for another control of the dialog, not the dialog losing the active window.
    if (watched == Edit1 && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The message that refuses an empty separator must not open inside the focus change itself.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] { Edit1Exit(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TImportOKBottomDlg3::Edit1Exit()
{
    if (Edit1->text().isEmpty()) {
        form_.interaction()->showMessage(form_.lngOr(kLineInputSeparator, QStringLiteral("Input seperator!")));
        Edit1->setFocus();
        return;
    }
    Label6->setText(QLatin1Char('"') + Edit1->text() + QLatin1Char('"'));
}

void TImportOKBottomDlg3::Button1Click()
{
    // The chooser starts where the last file came from, else in the user's documents: the files to import
    // come from elsewhere, not from among the program's own.
    QString folder = lastFolder_;
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString filter =
        form_.lngOr(kLineImportFileFilter, QStringLiteral("Text files (*.txt *.csv);;All files (*)"));
    const QString path = form_.interaction()->chooseOpenFile(folder, filter, kImportSuffix);
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    const BusyCursor busy(QFileInfo(path).size() >= kBusyImportBytes);
    ImportLoad load = loadImportFile(path);
    if (!load.ok) {
        // The lines and the OK state of the last good file stay.
        form_.interaction()->showMessage(form_.fileFailureText(load.failure));
        return;
    }
    Memo1 = std::move(load.lines);
    loadedPath_ = path;
    testLoadedLines(true);
}

TImportOKBottomDlg3::Settings TImportOKBottomDlg3::currentSettings() const
{
    return {SpinEdit1->value(), SpinEdit2->value(), toCp1251(Edit1->text()), CheckBox1->isChecked(),
            CheckBox2->isChecked()};
}

void TImportOKBottomDlg3::testLoadedLines(bool force)
{
    if (loadedPath_.isEmpty())
        return;
    const Settings settings = currentSettings();
    if (!force && settings == testedWith_)
        return;
    testedWith_ = settings;
    const BusyCursor busy(static_cast<qint64>(Memo1.memoryUsage()) >= kBusyImportBytes);
    lastCheck_ = testImportLines(Memo1, settings.k, settings.n, settings.separator, settings.withDrawNumbers,
                                 settings.fixedWidth);
    OKBtn->setEnabled(lastCheck_.test == ImportTest::Passed);
    showStatus();
}

QString TImportOKBottomDlg3::failureText(const ImportCheck &check, int n) const
{
    const QString line = QString::number(check.line + 1);
    switch (check.test) {
    case ImportTest::Passed:
        return {};
    case ImportTest::Symbols: {
        if (check.problem == ImportCheck::EmptyLine)
            return StatusEmptyLine.arg(StatusSymbols, line);
        const auto byte = static_cast<unsigned char>(check.character);
        // A printable ASCII character is shown as itself; any other byte (a control character, a blank,
        // a letter of some code page) by its code, which reads the same whatever the file's encoding.
        if (byte > 0x20 && byte < 0x7F)
            return StatusBadCharacter.arg(StatusSymbols, line, QString(QLatin1Char(check.character)));
        return StatusBadCharacterCode.arg(StatusSymbols, line, QString::number(byte));
    }
    case ImportTest::Lengths:
        return StatusAtLine.arg(StatusLengths, line);
    case ImportTest::Count:
        return StatusAtLine.arg(StatusCount, line);
    case ImportTest::Values: {
        // A field of any length may be at fault; the status line shows its start.
        const QString field = check.text.size() > 12 ? fromCp1251(check.text.left(12)) + QChar(0x2026)
                                                     : fromCp1251(check.text);
        switch (check.problem) {
        case ImportCheck::EmptyField:
            return StatusEmptyField.arg(line, QString::number(check.field));
        case ImportCheck::Repeated:
            return StatusRepeated.arg(line, field);
        default:
            return StatusNotANumber.arg(line, field, QString::number(n));
        }
    }
    }
    return {};
}

void TImportOKBottomDlg3::OKBtnClick()
{
    const int k = SpinEdit1->value();
    const int n = SpinEdit2->value();
    const QByteArray separator = toCp1251(Edit1->text());
    const bool withDrawNumbers = CheckBox1->isChecked();
    // One undo step: it keeps the table, the plan, K, N and the marks as they were before.
    form_.undoHistory->runTableReplacement(kLineUndoImport, false, [&] {
        // The new K and N clear the table and the import fills it: one change, so the view rebuilds once.
        const int currentRow = form_.resultsModel->changeTable([&](ResultsTable &t) {
            form_.takeLotteryDefinition(k, n);
            return importInto(t, Memo1, k, withDrawNumbers, separator);
        });
        // The imported draws are in no file yet: like typed ones, they are not dropped without a question.
        form_.ResultsChanged = true;
        if (currentRow >= 1)
            form_.setResultsCurrentCell(form_.resultsCurrentColumn(), currentRow);
    });
    accept();
}
