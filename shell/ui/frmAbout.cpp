/*
 * Builds the about box at fixed twip positions. It shows the program's icon and artwork, the
 * application's name and version, and a description read from the scenario's Default
 * configuration. The System Info button looks in the registry for the system information program
 * and starts it detached; when none can be started, a message box says so. Errors while reading
 * the description or handling the button go through Trap.
 */
#include "shell/ui/frmAbout.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStringList>

#include "runtime/Common.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/Registry.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/FitCaptions.h"
#include "runtime/ui/PlainTextLabel.h"
#include "shell/ui/ProgramIdentity.h"

namespace qm {

namespace {

const char* const kLegalNotice = "Copyright (C) Corvath. All rights reserved.";
const char* const kComments = "";

// "Course Title: " and the field's text; a Null field adds nothing after its label.
std::string CourseLine(const ScenarioRow& row, const char* label, const char* field) {
    return std::string(label) + (row.IsNull(field) ? std::string() : row[field].ToString());
}

// A scenario that cannot be read goes to the error handler; the box then opens without a
// description.
std::string Description() {
    std::string text;
    // The text is assigned only in the lambda's last statement, so a failure anywhere before it
    // leaves the description empty.
    Trap("frmAbout", "Form_Load", [&] {
        auto database = OpenScenarioDatabase();
        const auto rows = database->ReadWhere("Configuration", "Name", Variant(std::string("Default")));
        // Only the first row named Default is used. Having no such row raises an error rather than
        // showing blank course lines.
        if (rows.empty()) Raise(ErrorNumber::InvalidArgument, "frmAbout", "The scenario has no Default configuration.");
        const ScenarioRow& row = rows.front();
        // The description is the legal notice, a blank line, and then the three course lines,
        // joined with CRLF.
        text = std::string(kLegalNotice) + "\r\n\r\n" + CourseLine(row, "Course Title: ", "CourseTitle") + "\r\n" +
               CourseLine(row, "Course Version: ", "CourseVersion") + "\r\n" + CourseLine(row, "DB Version: ", "DBVersion");
    });
    return text;
}

}  // namespace

// Takes the first three dot-separated parts and uses 0 for any that are missing or empty. For
// example, "2.1" gives "Version 2.1.0", "3..7.9" gives "Version 3.0.7", and an empty string gives
// "Version 0.0.0". Any fourth part is dropped, and the comments follow after two blanks.
std::string AboutVersionLine(const std::string& applicationVersion, const std::string& comments) {
    const QStringList parts = QString::fromStdString(applicationVersion).split('.');
    auto part = [&](int i) { return i < parts.size() && !parts[i].isEmpty() ? parts[i].toStdString() : std::string("0"); };
    return "Version " + part(0) + "." + part(1) + "." + part(2) + "  " + comments;
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    const QString title = QApplication::applicationName();
    SetUpFixedDialog(*this, "frmAbout", tr("About ") + title, TwipsSize(5700, 3480));

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setGeometry(Twips(240, 240, 480, 480));
    // A 480-twip square is 32 pixels at 96 dpi, so the icon is drawn at 32 pixels.
    picIcon->setPixmap(ProgramIcon().pixmap(32, 32));
    auto* picture = new QLabel(this);
    picture->setObjectName("Picture1");
    picture->setGeometry(Twips(3720, 120, 1455, 1215));
    // The geometry is set first so that the artwork is drawn at the label's size in pixels.
    picture->setPixmap(AboutArtwork(picture->size()));
    auto* lblTitle = new QLabel(title, this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setGeometry(Twips(1050, 240, 1965, 480));
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    lblTitle->setFont(big);
    auto* lblVersion = new QLabel(
        QString::fromStdString(AboutVersionLine(QApplication::applicationVersion().toStdString(), kComments)), this);
    lblVersion->setObjectName("lblVersion");
    lblVersion->setGeometry(Twips(1080, 780, 1995, 225));
    lblDescription = PlainTextLabel(this);
    lblDescription->setObjectName("lblDescription");
    lblDescription->setGeometry(Twips(1080, 1560, 4485, 1170));
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setWordWrap(true);
    // The scenario is read while the dialog is built, so a failed read reaches the error handler
    // before the box shows.
    lblDescription->setText(QString::fromStdString(Description()));
    auto* sysInfo = CommandButton(this, "cmdSysInfo", tr("&System Info..."), Twips(2880, 3000, 1245, 345));
    // The click runs through Trap under the handler name cmdSysInfo_Click, so an error while
    // starting the program is handled there.
    connect(sysInfo, &QPushButton::clicked, this, [this] { Trap("frmAbout", "cmdSysInfo_Click", [&] { StartSysInfo(); }); });
    auto* ok = CommandButton(this, "cmdOK", tr("OK"), Twips(4320, 3000, 1260, 345));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    FitCaptions(*this);
}

void frmAbout::StartSysInfo() {
    // The MSINFO PATH value names the program directly.
    QString program = QString::fromStdString(
        QueryRegKeyValue("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH").ToString());
    // When that value is empty, the Shared Tools Location folder is tried with MSINFO32.EXE in it.
    // That path is used only when the folder is named and the file exists.
    if (program.isEmpty()) {
        const QString folder = QString::fromStdString(
            QueryRegKeyValue("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO").ToString());
        const QString file = QString::fromStdString(ToSlashPath(folder.toStdString())) + "/MSINFO32.EXE";
        if (!folder.isEmpty() && QFileInfo::exists(file)) program = file;
    }
    // An empty path or a failed start falls through to the message, which is titled with the
    // application's name.
    if (!program.isEmpty() && QProcess::startDetached(program, {})) return;
    Platform().prompter->MessageBox("System Information Is Unavailable At This Time", MsgButtons::OK, MsgIcon::None,
                                    QApplication::applicationName().toStdString());
}

}  // namespace qm
