#include "superform/UnitSuForm/TAttachManager.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeDatabase>
#include <QPushButton>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Unicode.h"
#include "superform/UnitSuForm/TAttachList.h"
#include "superform/UnitSuForm/TAttachManagerProperties.h"
#include "widgets/UnitUtils/Forms.h"

namespace {

constexpr int Height = 70;
constexpr int ToolBarHeight = 23;
constexpr int ButtonSide = ToolBarHeight - 1;
constexpr int ButtonStep = ButtonSide + 1;

}  // namespace

TAttachManager::TAttachManager(QWidget* parent)
    : QFrame(parent), FTexts(ResourceCenter().GetStringTable("SuperFormAttachManager")), FList(new TAttachList(this)) {
    setObjectName("AttachManager");
    setMinimumHeight(Height);
    resize(width(), Height);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins({});
    box->setSpacing(0);
    box->setSizeConstraint(QLayout::SetNoConstraint);
    box->addWidget(NewToolBar());
    box->addWidget(FList);
    FList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    BuildMenu();

    connect(
        FAdd, &QAbstractButton::clicked, this, FList->OnAdd = [this] { AddClick(); });
    connect(
        FSave, &QAbstractButton::clicked, this, FList->OnSave = [this] { SaveClick(); });
    connect(
        FRemove, &QAbstractButton::clicked, this, FList->OnRemove = [this] { RemoveClick(); });
    FList->OnRenamed = [this] { Changed(); };
}

QWidget* TAttachManager::NewToolBar() {
    auto* toolBar = new QWidget;
    toolBar->setFixedHeight(ToolBarHeight);
    auto* label = new QLabel(ToQString(GetText("Caption")), toolBar);
    label->setObjectName("lblCaption");
    label->setBuddy(FList);
    label->adjustSize();
    label->move(4, 4);

    FAdd = NewButton(*toolBar, "cmdAdd", "cmdNewHint", "SuperFormAttachAdd");
    FSave = NewButton(*toolBar, "cmdSave", "cmdSaveHint", "SuperFormAttachSave");
    FRemove = NewButton(*toolBar, "cmdRemove", "cmdRemoveHint", "SuperFormAttachRemove");
    FAdd->move(label->x() + label->width() + 10, 0);
    FSave->move(FAdd->x() + ButtonStep, 0);
    FRemove->move(FSave->x() + ButtonStep, 0);
    return toolBar;
}

QAbstractButton* TAttachManager::NewButton(QWidget& toolBar, const char* name, std::string_view hint,
                                           std::string_view glyph) {
    auto* button = new QPushButton(&toolBar);
    button->setObjectName(name);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->resize(ButtonSide, ButtonSide);
    button->setToolTip(ToQString(GetText(hint)));
    button->setAccessibleName(button->toolTip());
    SetGlyph(*button, glyph);
    return button;
}

void TAttachManager::BuildMenu() {
    FMenu = new QMenu(this);
    FMenu->setObjectName("mnuNewAttach");
    FMenu->addAction(ToQString(GetText("AttachFile")), this, [this] { AddFiles(); });
    FMenu->addSeparator();
    const TXmlDoc& templates = TAttachManagerProperties::Instance().Templates;
    for (int index = 0; index < templates.ChildCount(); ++index) {
        FMenu->addAction(ToQString(templates.Peek(index).PeekAttributeText("Caption")), this,
                         [this, &templates, index] { AddFromTemplate(templates.Peek(index)); });
    }
}

void TAttachManager::LoadFromRecord(const TXmlDoc& record) {
    FList->clear();
    FAttachments.CopyFrom(record.Peek("Attachs"));
    RefreshList();
}

void TAttachManager::SaveToRecord(TXmlDoc& record) const {
    TXmlDoc& target = record.Item("Attachs");
    target.CopyFrom(FAttachments);
    target.SetName("Attachs");
}

void TAttachManager::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    FList->SetReadOnly(readOnly);
    FAdd->setHidden(readOnly);
    FRemove->setHidden(readOnly);
    FSave->move(FAdd->x() + (readOnly ? 0 : ButtonStep), 0);
}

void TAttachManager::SetCtl3D(bool on) {
    FList->setFrameStyle(on ? QFrame::StyledPanel | QFrame::Sunken : QFrame::Box | QFrame::Plain);
}

TXmlDoc& TAttachManager::AddAttachment(std::string caption, std::string name, std::string content,
                                       std::string mimeType) {
    TXmlDoc& attachment = FAttachments.AddChild("Attach");
    attachment.SetAttributeText("Caption", std::move(caption));
    attachment.SetAttributeText("Name", std::move(name));
    attachment.SetAttributeText("MimeType", std::move(mimeType));
    attachment.Item("Content").SetEncType("length");
    attachment.Item("Content").SetText(std::move(content));
    return attachment;
}

void TAttachManager::RefreshList(const TXmlDoc* selected) {
    FList->Show(FAttachments, selected);
}

std::string TAttachManager::MimeTypeOfExtension(const std::string& extension) {
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(ToQString("file" + extension), QMimeDatabase::MatchExtension);
    return type.isDefault() ? extension : ToText(type.name());
}

void TAttachManager::Changed() const {
    if (const auto handler = OnChange) {
        handler();
    }
}
