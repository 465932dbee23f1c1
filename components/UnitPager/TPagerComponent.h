#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "superform/TValueQuery.h"

class QWidget;
class TPager;
class TPictavoBox;

/// The content of a pager's pages, all of one kind: plain text, a picture or rich text. The kind shows the page's
/// "Comp" text in a control that fills the pager's content panel.
class TPagerComponent {
public:
    TPagerComponent(TPager& pager) : FPager(pager) {}
    virtual ~TPagerComponent() = default;

    virtual void SetValue(const std::string& text) = 0;
    virtual std::string GetValue() const = 0;

    /// The answer of the kind to a query of a pager's value; none by default.
    virtual TValueAnswer QueryValue(const TValueQuery& /*query*/) { return {}; }

    /// Follows the pager's read-only flag and whether it records or plays.
    virtual void UpdateReadOnly() {}

    virtual void SetLanguage(int /*language*/) {}

    /// The control that shows the page.
    virtual QWidget& Widget() const = 0;

    /// The picture box of a "PICTAV" page; none for the other kinds.
    virtual TPictavoBox* PictureBox() const { return nullptr; }

    /// Opens the desktop-capture tool, whose captures land on the pages ("PICTAV").
    virtual void Capture() {}

    /// The page's content differs from what the page document holds.
    bool Modified() const { return FModified; }
    void SetModified(bool modified) { FModified = modified; }

    std::function<void()> OnChange;

protected:
    void Changed() {
        if (OnChange) {
            OnChange();
        }
    }
    TPager& Pager() const { return FPager; }

private:
    TPager& FPager;
    bool FModified = true;
};

/// The kind of this name, in any letter case: "MEMO", "PICTAV" or "SUPERRTF". None for another name, or for a kind
/// that this build cannot show.
std::unique_ptr<TPagerComponent> CreatePagerComponent(std::string_view kind, TPager& pager, QWidget& parent);
