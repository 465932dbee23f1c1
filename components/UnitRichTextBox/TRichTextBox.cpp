#include "components/UnitRichTextBox/TRichTextBox.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextList>
#include <QToolButton>

#include "components/UnitComponent/ComponentTexts.h"
#include "components/UnitRichEditUtils.h"
#include "components/UnitRichTextBox/TFindDialog.h"
#include "components/UnitRichTextBox/TRichEditCustomized.h"
#include "components/UnitRichTextBox/TToolBarLayout.h"
#include "components/rtf2html.h"
#include "core/UnitEncode/Encodings.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/desktop/richedit/RtfReader.h"
#include "platform/system/Files.h"
#include "platform/system/Prompts.h"
#include "superform/UserActions.h"
#include "widgets/UnitUtils/FileDialogs.h"

namespace {

/// The pictures of the tool bar and the menu, by their place in the list.
constexpr std::array<const char*, 16> Pictures = {
    "SuperFormRichTextSave",         "SuperFormRichTextLoad",       "SuperFormRichTextPrint",
    "SuperFormRichTextPrintPreview", "SuperFormRichTextCopy",       "SuperFormRichTextPaste",
    "SuperFormRichTextCut",          "SuperFormRichTextBold",       "SuperFormRichTextItalic",
    "SuperFormRichTextUnderline",    "SuperFormRichTextGraph",      "SuperFormRichTextAlignLeft",
    "SuperFormRichTextAlignCenter",  "SuperFormRichTextAlignRight", "SuperFormRichTextTopic",
    "SuperFormRichTextFind"};

struct TTool {
    const char* Name;
    int Picture;
    int Hint;
    bool Checkable;
};

/// The buttons of the tool bar, from left to right; the combo boxes stand after "cmdCut" and "cmdUnderline".
constexpr std::array<TTool, 14> Tools = {{{"cmdExport", 0, 20, false},
                                          {"cmdImport", 1, 21, false},
                                          {"cmdPrint", 2, 22, false},
                                          {"cmdCopy", 4, 33, false},
                                          {"cmdPaste", 5, 34, false},
                                          {"cmdCut", 6, 35, false},
                                          {"cmdBold", 7, 2, true},
                                          {"cmdItalic", 8, 3, true},
                                          {"cmdUnderline", 9, 4, true},
                                          {"cmdLeft", 11, 6, true},
                                          {"cmdCenter", 12, 7, true},
                                          {"cmdRight", 13, 8, true},
                                          {"cmdRadio", 14, 9, true},
                                          {"cmdFind", 15, 39, false}}};

/// The colours of the colour box, named in Portuguese whatever the language of the box.
constexpr std::array<std::pair<const char*, QRgb>, 16> Colors = {{{"Preto", 0x000000},
                                                                  {"Bordô", 0x800000},
                                                                  {"Verde", 0x008000},
                                                                  {"Oliva", 0x808000},
                                                                  {"Azul-marinho", 0x000080},
                                                                  {"Roxo", 0x800080},
                                                                  {"Azul-petróleo", 0x008080},
                                                                  {"Cinza", 0x808080},
                                                                  {"Prata", 0xC0C0C0},
                                                                  {"Vermelho", 0xFF0000},
                                                                  {"Verde-limão", 0x00FF00},
                                                                  {"Amarelo", 0xFFFF00},
                                                                  {"Azul", 0x0000FF},
                                                                  {"Fúcsia", 0xFF00FF},
                                                                  {"Ciano", 0x00FFFF},
                                                                  {"Branco", 0xFFFFFF}}};

QIcon PictureIcon(int index) {
    return QIcon(QPixmap::fromImage(ResourceCenter().CreateBitmap(Pictures.at(index))));
}

QIcon Swatch(QRgb color) {
    QPixmap swatch(16, 16);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(QColor(0x3F5B7A));
    painter.setBrush(QColor(color));
    painter.drawRect(1, 1, 13, 13);
    return swatch;
}

/// Ctrl with the letter at place 1, 2, 3 or 4 stands for bold, italic, underline or find.
int ShortcutPlace(int language, QChar letter) {
    const QString own = language == 2 ? "BIUF" : "NISL";
    const qsizetype place = own.indexOf(letter.toUpper());
    return place >= 0 ? static_cast<int>(place) + 1 : static_cast<int>(QString("BIUF").indexOf(letter.toUpper())) + 1;
}

/// A box of the tool bar: `width` wide (its own width when 0) where a row has room for it, and narrower where a row is
/// narrower, down to room for its arrow, its picture and two characters.
template <class TBox>
class TBarBox : public TBox {
public:
    TBarBox(QWidget* bar, int width) : TBox(bar), FWidth(width) {
        if (width > 0) {
            this->setMaximumWidth(width);
        }
    }

    QSize sizeHint() const override {
        const QSize own = TBox::sizeHint();
        return {FWidth > 0 ? FWidth : own.width(), own.height()};
    }

    QSize minimumSizeHint() const override {
        QStyleOptionComboBox option;
        this->initStyleOption(&option);
        const QFontMetrics metrics = this->fontMetrics();
        const int picture = this->count() > 0 && !this->itemIcon(0).isNull() ? this->iconSize().width() + 4 : 0;
        const QSize contents(picture + metrics.horizontalAdvance(QStringLiteral("00")), metrics.height());
        const QSize least = this->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
        return {std::min(least.width(), sizeHint().width()), TBox::minimumSizeHint().height()};
    }

private:
    int FWidth;
};

/// The tool bar along the top of the box, as high as its rows for the box's width, and the editor in what is left,
/// down to nothing. A box shorter than its tool bar shows the rows that it has room for.
class TBarAboveLayout : public QLayout {
public:
    TBarAboveLayout(QWidget* box, QWidget* bar, QWidget* editor) : QLayout(box) {
        setContentsMargins({});
        addWidget(bar);
        addWidget(editor);
    }

    ~TBarAboveLayout() override { qDeleteAll(FItems); }

    void addItem(QLayoutItem* item) override { FItems.append(item); }
    int count() const override { return static_cast<int>(FItems.size()); }
    QLayoutItem* itemAt(int index) const override { return FItems.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < FItems.size() ? FItems.takeAt(index) : nullptr;
    }

    QSize sizeHint() const override {
        QSize size;
        for (QLayoutItem* item : FItems) {
            size = {std::max(size.width(), item->sizeHint().width()), size.height() + item->sizeHint().height()};
        }
        return size;
    }
    QSize minimumSize() const override { return {}; }

    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        if (FItems.size() != 2) {
            return;
        }
        QWidget* bar = FItems[0]->widget();
        const int height = bar->isHidden() ? 0 : bar->heightForWidth(rect.width());
        bar->setGeometry(rect.left(), rect.top(), rect.width(), std::max(height, 0));
        FItems[1]->widget()->setGeometry(rect.adjusted(0, std::min(std::max(height, 0), rect.height()), 0, 0));
    }

private:
    QList<QLayoutItem*> FItems;
};

/// Export fails in silence, as the user sees no file.
void WriteWhole(const std::string& path, std::string_view bytes) {
    static_cast<void>(ReplaceFile(path, bytes));
}

}  // namespace

TRichTextBox::TRichTextBox(QWidget* owner) : QFrame(owner), FEditor(new TRichEditCustomized(this)) {
    setObjectName("RichTextBox");
    setFrameShape(QFrame::NoFrame);
    BuildToolBar();
    BuildMenu();
    new TBarAboveLayout(this, FToolBar, FEditor);
    SetUpEditor();
    setFocusProxy(FEditor);
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this] { UpdateToolBar(); });
    SetLanguage(1);
    ShowSelectionState();
}

/// The children go after this object has ceased to be a box, and the focus moves while they go.
TRichTextBox::~TRichTextBox() {
    disconnect(FFocusWatch);
    FEditor->removeEventFilter(this);
    FEditor->disconnect(this);
}

void TRichTextBox::BuildToolBar() {
    FToolBar = new QWidget(this);
    FToolBar->setObjectName("pnlToolBar");
    auto* bar = new TToolBarLayout(FToolBar);
    bar->setContentsMargins(1, 1, 1, 1);
    const std::map<std::string, std::function<void()>> actions = {
        {"cmdExport", [this] { ExportFile(); }},
        {"cmdImport", [this] { ImportFile(); }},
        {"cmdPrint", [this] { PrintText(); }},
        {"cmdCopy", [this] { FEditor->copy(); }},
        {"cmdPaste", [this] { FEditor->paste(); }},
        {"cmdCut", [this] { FEditor->cut(); }},
        {"cmdBold", [this] { ToggleCharacterEffect(FButtons["cmdBold"]); }},
        {"cmdItalic", [this] { ToggleCharacterEffect(FButtons["cmdItalic"]); }},
        {"cmdUnderline", [this] { ToggleCharacterEffect(FButtons["cmdUnderline"]); }},
        {"cmdLeft", [this] { Align(Qt::AlignLeft); }},
        {"cmdCenter", [this] { Align(Qt::AlignHCenter); }},
        {"cmdRight", [this] { Align(Qt::AlignRight); }},
        {"cmdRadio", [this] { ToggleBullets(); }},
        {"cmdFind", [this] { OpenFind(); }}};
    const auto separator = [bar] { bar->AddGap(5); };
    for (const TTool& tool : Tools) {
        QToolButton* button = NewSpeedButton(*FToolBar, tool.Name, {}, actions.at(tool.Name));
        button->setIcon(PictureIcon(tool.Picture));
        button->setCheckable(tool.Checkable);
        FButtons[tool.Name] = button;
        bar->addWidget(button);
        const std::string_view name = tool.Name;
        if (name == "cmdPrint" || name == "cmdUnderline" || name == "cmdRight") {
            separator();
        }
        if (name == "cmdCut") {
            separator();
            FFontName = new TBarBox<QFontComboBox>(FToolBar, 140);
            FFontName->setObjectName("cboFontName");
            FFontSize = new TBarBox<QComboBox>(FToolBar, 60);
            FFontSize->setObjectName("cboFontSize");
            FFontSize->setEditable(true);
            FFontSize->setInsertPolicy(QComboBox::NoInsert);
            FFontSize->setValidator(new QIntValidator(1, 1638, FFontSize));
            bar->addWidget(FFontName);
            bar->addWidget(FFontSize);
            separator();
        }
        if (name == "cmdUnderline") {
            FFontColor = new TBarBox<QComboBox>(FToolBar, 0);
            FFontColor->setObjectName("cboFontColor");
            for (const auto& [colorName, color] : Colors) {
                FFontColor->addItem(Swatch(color), QString::fromUtf8(colorName), QColor(color));
            }
            bar->addWidget(FFontColor);
            separator();
        }
    }
    setTabOrder(FFontName, FFontSize);
    setTabOrder(FFontSize, FFontColor);
    connect(FFontName, &QComboBox::activated, this, [this] { ChooseFontName(); });
    connect(FFontSize, &QComboBox::activated, this, [this] { ChooseFontSize(); });
    connect(FFontSize->lineEdit(), &QLineEdit::returnPressed, this, [this] { ChooseFontSize(); });
    connect(FFontColor, &QComboBox::activated, this, [this] { ChooseColor(); });
    FToolBar->hide();
}

void TRichTextBox::BuildMenu() {
    FMenu = new QMenu(this);
    FMenu->setObjectName("RichTextMenu");
    const auto item = [this](const char* name, int picture, const std::function<void()>& action) {
        QAction* added = FMenu->addAction(PictureIcon(picture), {}, this, [action] { RunUserAction(action); });
        added->setObjectName(name);
    };
    item("mnuFind", 15, [this] { OpenFind(); });
    FMenu->addSeparator();
    item("mnuCut", 6, [this] { FEditor->cut(); });
    item("mnuCopy", 4, [this] { FEditor->copy(); });
    item("mnuPaste", 5, [this] { FEditor->paste(); });
}

void TRichTextBox::SetUpEditor() {
    FEditor->setObjectName("Editor");
    FEditor->setFrameShape(QFrame::NoFrame);
    FEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    FEditor->installEventFilter(this);
    connect(FEditor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FMenu->popup(FEditor->viewport()->mapToGlobal(at)); });
    connect(FEditor, &QTextEdit::cursorPositionChanged, this, [this] { ShowSelectionState(); });
    connect(FEditor, &QTextEdit::currentCharFormatChanged, this, [this] { ShowSelectionState(); });
    connect(FEditor, &QTextEdit::textChanged, this, [this] { Changed(); });
}

void TRichTextBox::SetLanguage(int language) {
    FLanguage = language;
    FTexts = ComponentTexts("SuperFormRichText", language);
    ShowTexts();
}

void TRichTextBox::ShowTexts() {
    for (const TTool& tool : Tools) {
        SetHint(*FButtons.at(tool.Name), Text(tool.Hint));
    }
    for (const auto& [box, name] : {std::pair<QComboBox*, const char*>{FFontName, "FontName"},
                                    {FFontSize, "FontSize"},
                                    {FFontColor, "FontColor"}}) {
        box->setAccessibleName(ToQString(FTexts.Get(name)));
    }
    FFontSize->lineEdit()->setAccessibleName(FFontSize->accessibleName());
    for (const auto& [name, text] : {std::pair{"mnuFind", 39}, {"mnuCut", 35}, {"mnuCopy", 33}, {"mnuPaste", 34}}) {
        FMenu->findChild<QAction*>(name)->setText(ToQString(Text(text)));
    }
    if (FFind) {
        FFind->ShowTexts(FTexts);
    }
}

std::string TRichTextBox::GetValue() const {
    return FUnshownValue && !FModified ? *FUnshownValue : EncodeString(GetRtf(), TEncoding::Detect);
}

void TRichTextBox::SetValue(const std::string& text) {
    const QSignalBlocker quiet(FEditor);
    FEditor->clear();
    FUnshownValue.reset();
    const std::string bytes = TryDecodeText(text, TEncoding::Detect).value_or(text);
    if (!bytes.empty()) {
        try {
            LoadRichTextStream(*FEditor, bytes);
        } catch (const std::exception&) {
            FUnshownValue = text;
        }
    }
    FModified = false;
    FEditor->moveCursor(QTextCursor::End);
    FEditor->moveCursor(QTextCursor::Start);
    FEditor->ensureCursorVisible();
    ShowSelectionState();
}

void TRichTextBox::SetText(const std::string& text) {
    FEditor->setPlainText(ToQString(text));
}

std::string TRichTextBox::GetRtf() const {
    return FEditor->SaveRtf();
}

std::string TRichTextBox::GetPlainText() const {
    return FEditor->PlainText();
}

void TRichTextBox::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    FEditor->setReadOnly(readOnly);
    FEditor->setTextInteractionFlags(readOnly ? Qt::TextBrowserInteraction : Qt::TextEditorInteraction);
    UpdateToolBar();
}

void TRichTextBox::SetToolBarAllowed(bool allowed) {
    FToolBarAllowed = allowed;
    UpdateToolBar();
}

void TRichTextBox::SetInnerBorderStyle(bool single) {
    FEditor->setFrameStyle(single ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

QColor TRichTextBox::GetTextBackColor() const {
    return FEditor->palette().color(QPalette::Base);
}

void TRichTextBox::SetTextBackColor(const QColor& color) {
    QPalette palette = FEditor->palette();
    palette.setColor(QPalette::Base, color);
    FEditor->setPalette(palette);
}

void TRichTextBox::Changed() {
    FModified = true;
    if (OnChange) {
        OnChange();
    }
}

/// The tool bar shows while the editor or one of the boxes of the tool bar has the focus, also while the focus is in
/// the list that a box has opened, which is a window of its own.
void TRichTextBox::UpdateToolBar() {
    const QWidget* focused = QApplication::focusWidget();
    bool ours = focused == FEditor;
    for (const QWidget* widget = focused; widget && !ours; widget = widget->parentWidget()) {
        ours = widget == FToolBar;
    }
    FToolBar->setVisible(FToolBarAllowed && !FReadOnly && ours);
}

bool TRichTextBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FEditor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers().testFlag(Qt::ControlModifier) && !FReadOnly && HandleShortcut(key->key())) {
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool TRichTextBox::HandleShortcut(int key) {
    if (key < Qt::Key_A || key > Qt::Key_Z) {
        return false;
    }
    const int language = FLanguage >= 1 && FLanguage <= 3 ? FLanguage : 1;
    static constexpr std::array<const char*, 4> commands = {"cmdBold", "cmdItalic", "cmdUnderline", "cmdFind"};
    const int place = ShortcutPlace(language, QChar('A' + (key - Qt::Key_A)));
    if (place < 1) {
        return false;
    }
    FButtons.at(commands[place - 1])->click();
    ShowSelectionState();
    return true;
}

void TRichTextBox::ToggleCharacterEffect(QToolButton* button) {
    const QTextCharFormat current = FEditor->currentCharFormat();
    QTextCharFormat change;
    if (button == FButtons.at("cmdBold")) {
        change.setFontWeight(current.fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
    } else if (button == FButtons.at("cmdItalic")) {
        change.setFontItalic(!current.fontItalic());
    } else {
        change.setFontUnderline(!current.fontUnderline());
    }
    FEditor->mergeCurrentCharFormat(change);
    ShowSelectionState();
}

void TRichTextBox::ChooseFontName() {
    const QString family = FFontName->currentFont().family();
    FillSizes(family);
    QTextCharFormat change;
    change.setFontFamilies({family});
    FEditor->mergeCurrentCharFormat(change);
    FEditor->setFocus();
}

void TRichTextBox::ChooseFontSize() {
    const int size = FFontSize->currentText().toInt();
    if (size > 0) {
        QTextCharFormat change;
        change.setFontPointSize(size);
        FEditor->mergeCurrentCharFormat(change);
        FEditor->setFocus();
    }
}

void TRichTextBox::ChooseColor() {
    QTextCharFormat change;
    change.setForeground(FFontColor->currentData().value<QColor>());
    FEditor->mergeCurrentCharFormat(change);
    FEditor->setFocus();
}

void TRichTextBox::FillSizes(const QString& family) {
    const QSignalBlocker quiet(FFontSize);
    const QString shown = FFontSize->currentText();
    FFontSize->clear();
    QList<int> sizes = QFontDatabase::pointSizes(family);
    if (sizes.isEmpty()) {
        sizes = QFontDatabase::standardSizes();
    }
    for (const int size : sizes) {
        FFontSize->addItem(QString::number(size));
    }
    FFontSize->setCurrentText(shown);
}

void TRichTextBox::Align(Qt::Alignment alignment) {
    FEditor->setAlignment(alignment);
    ShowSelectionState();
}

void TRichTextBox::ToggleBullets() {
    QTextCursor cursor = FEditor->textCursor();
    cursor.beginEditBlock();
    if (QTextList* list = cursor.currentList()) {
        const QTextBlock last = FEditor->document()->findBlock(cursor.selectionEnd());
        for (QTextBlock block = FEditor->document()->findBlock(cursor.selectionStart()); block.isValid();
             block = block.next()) {
            if (block.textList() == list) {
                list->remove(block);
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                QTextCursor(block).setBlockFormat(format);
            }
            if (block == last) {
                break;
            }
        }
    } else {
        cursor.createList(QTextListFormat::ListDisc);
    }
    cursor.endEditBlock();
    ShowSelectionState();
}

void TRichTextBox::ShowSelectionState() {
    const QTextCharFormat format = FEditor->currentCharFormat();
    FButtons.at("cmdBold")->setChecked(format.fontWeight() >= QFont::DemiBold);
    FButtons.at("cmdItalic")->setChecked(format.fontItalic());
    FButtons.at("cmdUnderline")->setChecked(format.fontUnderline());
    const QTextCursor cursor = FEditor->textCursor();
    FButtons.at("cmdRadio")->setChecked(cursor.currentList() != nullptr);
    const Qt::Alignment alignment = FEditor->alignment() & Qt::AlignHorizontal_Mask;
    FButtons.at("cmdCenter")->setChecked(alignment & Qt::AlignHCenter);
    FButtons.at("cmdRight")->setChecked(alignment & Qt::AlignRight);
    FButtons.at("cmdLeft")->setChecked(!(alignment & (Qt::AlignHCenter | Qt::AlignRight)));

    const QString family = format.fontFamilies().toStringList().value(0, FEditor->document()->defaultFont().family());
    const QString size = QString::number(
        qRound(format.fontPointSize() > 0 ? format.fontPointSize() : FEditor->document()->defaultFont().pointSizeF()));
    const QSignalBlocker quietName(FFontName);
    const QSignalBlocker quietSize(FFontSize);
    const QSignalBlocker quietColor(FFontColor);
    if (FFontName->currentFont().family() != family) {
        FFontName->setCurrentFont(QFont(family));
        FFontName->lineEdit()->setCursorPosition(0);  // a narrowed box shows the start of the name
        FillSizes(family);
        FFontSize->setCurrentText(size);
    } else if (FFontSize->currentText() != size) {
        FFontSize->setCurrentText(size);
    }
    const QColor color = format.foreground().style() == Qt::NoBrush ? FEditor->palette().color(QPalette::Text)
                                                                    : format.foreground().color();
    if (FFontColor->currentData().value<QColor>() != color) {
        FFontColor->setCurrentIndex(FFontColor->findData(color));
    }
}

void TRichTextBox::OpenFind() {
    if (!FFind) {
        FFind = new TFindDialog(this);
        FFind->OnFind = [this] { FindNext(); };
        FFind->ShowTexts(FTexts);
    }
    FFind->show();
    FFind->raise();
    FFind->activateWindow();
}

void TRichTextBox::FindNext() {
    if (!FFind) {
        return;
    }
    QTextDocument::FindFlags flags;
    if (FFind->MatchCase()) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    if (FFind->WholeWord()) {
        flags |= QTextDocument::FindWholeWords;
    }
    const QTextCursor selection = FEditor->textCursor();
    const int start = selection.hasSelection() ? selection.selectionEnd() : 0;
    QTextCursor found = FEditor->document()->find(FFind->FindText(), start, flags);
    if (found.isNull() && start > 0) {
        found = FEditor->document()->find(FFind->FindText(), 0, flags);
    }
    if (found.isNull()) {
        QTextCursor none = FEditor->textCursor();
        none.clearSelection();
        FEditor->setTextCursor(none);
        return;
    }
    FEditor->setTextCursor(found);
}

void TRichTextBox::ExportFile() {
    TFileDialog question{.Owner = this,
                         .Name = "dlgExport",
                         .Title = Text(20),
                         .Filter = Text(25),
                         .FilterIndex = 1,
                         .DefaultExt = "rtf"};
    const std::optional<std::string> path = question.AskToSave();
    if (!path) {
        return;
    }
    const std::string rtf = GetRtf();
    switch (question.FilterIndex) {
    case 2: WriteWhole(*path, GetPlainText()); break;
    case 3: WriteWhole(*path, RtfToHtml(rtf)); break;
    default: WriteWhole(*path, rtf); break;
    }
}

void TRichTextBox::ImportFile() {
    TFileDialog question{.Owner = this, .Name = "dlgImport", .Title = Text(21), .Filter = Text(24)};
    const std::optional<std::string> path = question.AskToOpen();
    if (!path) {
        return;
    }
    if (QFileInfo(ToQString(*path)).size() > static_cast<qint64>(MaxRtfSize)) {
        ShowMessageBox(FTexts.Get("msg.TooLarge"), TMessageKind::Information, {.Owner = this});
        return;
    }
    if (const std::optional<std::string> bytes = ReadFile(*path)) {
        try {
            LoadRichTextStream(*FEditor, *bytes);
            FUnshownValue.reset();
        } catch (const std::exception&) {
        }
    }
    ShowSelectionState();
}

void TRichTextBox::PrintText() {
    FEditor->PrintWithDialog();
}
