#pragma once

#include <string_view>

#include <QLabel>

namespace verifier {

/// One line of plain text that never widens its window. What does not fit is left out in the middle, so that a file's
/// extension stays in sight.
class TElidedLabel final : public QLabel {
public:
    explicit TElidedLabel(QWidget* parent);

    void SetText(std::string_view text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();

    QString FText;
};

}  // namespace verifier
