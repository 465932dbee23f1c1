// A list's life, focus, checks and layout. Its members and folders are in Members.cpp.

#include "widgets/UnitVirtualList/TVirtualList.h"

#include <QVBoxLayout>

#include "widgets/UnitVirtualList/TMemberModel.h"
#include "widgets/UnitVirtualList/TMemberView.h"

namespace {

std::vector<TListColumn> ReadColumns(const TXmlDoc& layout) {
    std::vector<TListColumn> columns;
    for (const TXmlDoc& column : layout.Peek("Layout\\Columns").Children()) {
        columns.push_back({.Caption = ToCellText(column.PeekAttributeText("Caption")),
                           .Width = column.PeekAttribute("Width").GetAsInteger(),
                           .RightAligned = column.PeekAttributeText("Align") == "Right",
                           .Adjust = column.PeekAttribute("Adjust").GetAsBoolean()});
    }
    return columns;
}

}  // namespace

TVirtualList::TVirtualList(QWidget* parent)
    : QFrame(parent),
      FModel(std::make_unique<TMemberModel>(*this)),
      FView(std::make_unique<TMemberView>(*this, *FModel, FLayout)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(FView.get());
    setFocusProxy(FView.get());

    using enum TListOption;
    for (const TListOption option : {AutoSort, TreeLines, RootLines, HeaderSort}) {
        SetOption(option, true);
    }
    FManager.AttachList(*this, true);
}

TVirtualList::~TVirtualList() {
    FManager.OnChange = nullptr;
    BeginUpdate();
    while (!FSources.empty()) {
        FSources.back()->AttachList(*this, false);
    }
    RemoveAll();
}

QTreeView& TVirtualList::Tree() const {
    return *FView;
}

void TVirtualList::BeginUpdate() {
    if (FUpdateCount++ == 0) {
        FView->Freeze();
    }
}

void TVirtualList::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0) {
        FView->Thaw();
    }
}

void TVirtualList::SelectFirst() {
    if (const TVirtualListMembers& top = FModel->Root().Children; !top.empty()) {
        FView->Focus(top.front());
    }
}

TVirtualListItem* TVirtualList::FocusedItem() const {
    const TVirtualListMembership* member = FView->Focused();
    return member ? member->Item : nullptr;
}

bool TVirtualList::IsChecked(const TVirtualListItem& item) const {
    const TVirtualListMembership* member = MembershipOf(item);
    return member && member->Check == Qt::Checked;
}

void TVirtualList::SetChecked(TVirtualListItem& item, bool checked) {
    if (TVirtualListMembership* member = MembershipOf(item)) {
        FModel->SetCheck(*member, checked ? Qt::Checked : Qt::Unchecked);
        RefreshItem(item);
    }
}

TVirtualListItems TVirtualList::CheckedItems() const {
    TVirtualListItems items;
    FModel->Root().ForEachDescendant([&](const TVirtualListMembership& member) {
        if (member.Check == Qt::Checked && GetOption(TListOption::CheckBoxes)) {
            items.push_back(member.Item);
        }
    });
    return items;
}

void TVirtualList::AddColumn(std::string caption, int width, bool rightAligned, bool adjust) {
    TXmlDoc& column = FLayout.Item("Layout\\Columns").AddChild("Column");
    column.SetAttributeText("Caption", std::move(caption));
    if (width > 0) {
        column.Attribute("Width").SetAsInteger(width);
    }
    if (rightAligned) {
        column.SetAttributeText("Align", "Right");
    }
    column.Attribute("Adjust").SetAsBoolean(adjust);
}

void TVirtualList::SetLayout(std::string_view text) {
    FLayout.DeleteChild("Layout");
    if (TXmlDoc layout; layout.TryLoadFromString(text)) {
        layout.SetName("Layout");
        FLayout.AddCopy(layout);
    }
    ApplyLayout();
}

void TVirtualList::ApplyLayout() {
    BeginUpdate();
    FView->Focus(FView->Focused());  // noted now, it outlasts the reset of the model
    FModel->SetColumns(ReadColumns(FLayout));
    FView->ApplyColumns();
    EndUpdate();
}

bool TVirtualList::GetOption(TListOption option) const {
    if (option == TListOption::HeaderSort) {
        return FLayout.Peek("Options").PeekAttribute("AllowSort").GetAsBoolean();
    }
    return FOptions.test(static_cast<std::size_t>(option));
}

void TVirtualList::SetOption(TListOption option, bool on) {
    if (option == TListOption::HeaderSort) {
        FLayout.Item("Options").Attribute("AllowSort").SetAsBoolean(on);
    } else {
        FOptions.set(static_cast<std::size_t>(option), on);
    }
    if (option == TListOption::AutoSort && on) {
        FModel->SortAll();
    }
    FView->ApplyOptions();
}
