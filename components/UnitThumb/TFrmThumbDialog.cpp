#include "components/UnitThumb/TFrmThumbDialog.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

#include "components/UnitComponent/ComponentTexts.h"
#include "components/UnitThumb/TThumbList.h"
#include "core/UnitUtils/Unicode.h"

namespace {

QString Text(const TResourceStringTable& table, std::string_view key) {
    return ToQString(table.Get(key));
}

/// Where a picker starts that has no folder of this run to go back to.
QString FirstFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(pictures).exists() ? pictures : QDir::homePath();
}

}  // namespace

TFrmThumbDialog::TFrmThumbDialog(QWidget* parent, const std::string& folder)
    : QDialog(parent),
      FFolders(new QFileSystemModel(this)),
      FShellTree(new QTreeView),
      FTitle(new QLabel),
      FList(new TThumbList),
      FOK(new QPushButton),
      FCancel(new QPushButton) {
    setObjectName("FrmThumbDialog");
    resize(760, 500);

    FFolders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    FFolders->setRootPath("/");
    FShellTree->setObjectName("ShellTree");
    FShellTree->setModel(FFolders);
    for (int column = 1; column < FFolders->columnCount(); ++column) {
        FShellTree->hideColumn(column);
    }
    FShellTree->setHeaderHidden(true);
    FShellTree->setMinimumWidth(160);

    auto* client = new QWidget;
    client->setObjectName("pnlClient");
    FTitle->setObjectName("pnlTitle");
    QFont bold = FTitle->font();
    bold.setBold(true);
    FTitle->setFont(bold);
    FTitle->setTextFormat(Qt::PlainText);
    FList->setObjectName("ThumbList");
    FList->OpenOnDoubleClick = true;
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins({});
    clientLayout->addWidget(FTitle);
    clientLayout->addWidget(FList, 1);

    auto* splitter = new QSplitter;
    splitter->setObjectName("Splitter");
    splitter->addWidget(FShellTree);
    splitter->addWidget(client);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 540});

    auto* bottom = new QWidget;
    bottom->setObjectName("pnlBottom");
    FOK->setObjectName("cmdOK");
    FOK->setDefault(true);
    FCancel->setObjectName("cmdCancel");
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins({});
    bottomLayout->addStretch();
    bottomLayout->addWidget(FOK);
    bottomLayout->addWidget(FCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(bottom);

    connect(FOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FShellTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShellTreeChange(); });
    SetLanguage(1);
    if (folder.empty() || !SelectFolder(folder)) {
        SelectFolder(FirstFolder().toStdString());
    }
}

void TFrmThumbDialog::SetLanguage(int language) {
    FStringTable = ComponentTexts("SuperFormThumbDialog", language);
    setWindowTitle(Text(FStringTable, "cap"));
    FOK->setText(Text(FStringTable, "ok"));
    FCancel->setText(Text(FStringTable, "cancel"));
    FList->SetLanguage(language);
}

bool TFrmThumbDialog::SelectFolder(const std::string& path) {
    const QModelIndex folder = FFolders->index(QString::fromStdString(path));
    if (!folder.isValid() || !FFolders->isDir(folder)) {
        return false;
    }
    FShellTree->setCurrentIndex(folder);
    FShellTree->scrollTo(folder);
    return true;
}

std::string TFrmThumbDialog::SelectedFolder() const {
    const QModelIndex folder = FShellTree->currentIndex();
    return folder.isValid() ? FFolders->filePath(folder).toStdString() : "";
}

/// A folder that cannot be read shows no pictures, and the picker goes on.
void TFrmThumbDialog::ShellTreeChange() {
    const std::string folder = SelectedFolder();
    if (folder.empty()) {
        return;
    }
    const QModelIndex index = FShellTree->currentIndex();
    FTitle->setText(FFolders->fileName(index).isEmpty() ? ToQString(folder) : FFolders->fileName(index));
    try {
        FList->LoadFolder(folder);
    } catch (const std::exception&) {
        FList->Clear();
    }
}
