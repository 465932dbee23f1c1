#include "components/UnitMMedia/TMMedia.h"

#include <climits>

#include <QCloseEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QSlider>
#include <QVBoxLayout>

#include "components/FormGSM/TFrmGSM.h"
#include "components/UnitComponent/ComponentTexts.h"
#include "components/UnitComponent/TCommandButton.h"
#include "components/UnitDownloadMeter/TConnectionMeter.h"
#include "components/UnitMMedia/Layout.h"
#include "components/UnitMMedia/MediaValue.h"
#include "core/UnitAsyncProperties.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "core/UnitUtils/UniqueId.h"
#include "net/UnitDownloadEngine/TJobItem.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Paths.h"
#include "platform/system/Prompts.h"
#include "widgets/UnitUtils/FileDialogs.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* Table = "SuperFormMMedia";
constexpr int ControlsWidth = 249;
constexpr int LeastVideoControlsWidth = 250;
constexpr int BarHeight = 25;
constexpr int MeterHeight = 70;
constexpr int ThumbLength = 10;

struct TCommandRow {
    const char* Name;
    int Left;
    const char* Hint;
    void (TMMedia::*Command)();
};

/// The buttons of the bar, each with its place, its hint and its command.
constexpr TCommandRow Commands[] = {
    {"Play", 3, "Hint.Play", &TMMedia::Play},     {"Pause", 24, "Hint.Pause", &TMMedia::Pause},
    {"Stop", 45, "Hint.Stop", &TMMedia::Stop},    {"Open", 66, "Hint.Load", &TMMedia::OpenWithDialog},
    {"Erase", 87, "Hint.Erase", &TMMedia::Erase}, {"Zoom", 109, "Hint.Zoom", &TMMedia::RequestZoom},
};

/// Which commands each mode of the player offers: Play, Pause, Stop, Zoom, Open, Erase. Open and Erase need a box that
/// is not read-only as well.
struct TButtonRow {
    bool Play, Pause, Stop, Zoom, Open, Erase;
};

TButtonRow ButtonsFor(TPlayerMode mode) {
    switch (mode) {
    case TPlayerMode::NotReady: return {false, false, false, false, true, false};
    case TPlayerMode::Playing:
    case TPlayerMode::Recording: return {false, true, true, true, false, false};
    case TPlayerMode::Paused: return {true, false, true, true, true, true};
    case TPlayerMode::Stopped:
    case TPlayerMode::Open:
    case TPlayerMode::Seeking: break;
    }
    return {true, false, false, true, true, true};
}

/// Gives a slider's thumb the length of the box's position bar, whatever the program's style.
class TThumbStyle final : public QProxyStyle {
public:
    explicit TThumbStyle(QObject& owner) { setParent(&owner); }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_SliderLength ? ThumbLength : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

void Centre(QWidget& widget, const QWidget& in, int top) {
    widget.move((in.width() - widget.width()) / 2, top);
}

}  // namespace

/// A panel that reports its size and the user's double click.
class TMMedia::TSurface final : public QFrame {
public:
    using QFrame::QFrame;

    std::function<void()> OnResize;
    std::function<void()> OnDoubleClick;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        if (OnResize) {
            OnResize();
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* /*event*/) override {
        if (OnDoubleClick) {
            OnDoubleClick();
        }
    }
};

/// The window of the larger picture. When the user closes it, the picture goes back into the box.
class TMMedia::TZoomWindow final : public QWidget {
public:
    TZoomWindow() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
        setObjectName("MMediaZoom");
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->setSpacing(0);
    }

    std::function<void()> OnUserClose;
    bool ClosingByBox = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        if (!ClosingByBox && OnUserClose) {
            OnUserClose();
        }
    }
};

TMMedia::TMMedia(QWidget* parent)
    : QFrame(parent),
      FDisplay(new TSurface(this)),
      FBottom(new TSurface(this)),
      FControls(new QFrame(FBottom)),
      FTrack(new QSlider(Qt::Horizontal)),
      FStatus(new QLabel(FDisplay)),
      FPlayer(FDisplay),
      FTask("MMedia", [this] { Tick(); }, {.Delay = 50ms, .Loop = true}) {
    setObjectName("MMedia");
    setLineWidth(0);
    setContentsMargins(2, 2, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(FDisplay, 1);
    layout->addWidget(FBottom);
    FDisplay->setObjectName("Display");
    FDisplay->OnResize = [this] { LayoutDisplay(); };
    FDisplay->OnDoubleClick = [this] {
        if (FAllowRuntime && !FReadOnly) {
            OpenWithDialog();
        }
    };
    FBottom->setObjectName("BottomPanel");
    FBottom->OnResize = [this] { LayoutDisplay(); };
    FBottom->setFixedHeight(BarHeight);
    FStatus->setObjectName("Status");
    FStatus->hide();
    FPlayer.View().hide();
    FPlayer.OnOpened = [this](bool opened) { FileOpened(opened); };
    BuildControls();
    SetLanguage(0);
    UpdateButtons(TPlayerMode::NotReady);
    move(-width(), 0);  // out of sight until the viewer places it
}

TMMedia::~TMMedia() {
    FPlayer.OnOpened = nullptr;
    Drop();
    if (FZoom && IsZoomed()) {
        ToggleZoom();
    }
}

void TMMedia::BuildControls() {
    FControls->setObjectName("ControlPanel");
    FControls->resize(ControlsWidth, BarHeight);
    FControls->setAutoFillBackground(true);
    QPalette colors = FControls->palette();
    colors.setColor(QPalette::Window, QColor(0xB4, 0xC4, 0xD4));
    FControls->setPalette(colors);
    auto* background = new QLabel(FControls);
    background->setObjectName("Background");
    background->setGeometry(2, 2, 124, 21);
    background->setScaledContents(true);
    background->setPixmap(QPixmap::fromImage(ResourceCenter().CreateBitmap("SuperFormMMediaBackground")));
    for (const TCommandRow& row : Commands) {
        AddCommand(row.Name, row.Left, row.Command);
    }
    auto* trackPanel = new QWidget(FControls);
    trackPanel->setGeometry(140, 5, 80, 15);
    FTrack->setParent(trackPanel);
    FTrack->setObjectName("TrackBar");
    FTrack->setGeometry(0, 0, 80, 15);
    FTrack->setStyle(new TThumbStyle(*FTrack));
    FTrack->setTickPosition(QSlider::NoTicks);
    FTrack->setMaximum(0);
    FTrack->setEnabled(false);
    connect(FTrack, &QSlider::valueChanged, this, [this](int position) { TrackMoved(position); });
}

void TMMedia::AddCommand(const char* name, int left, void (TMMedia::*command)()) {
    auto* button = new TCommandButton(FControls, Table, name);
    button->setGeometry(left, 3, 17, 17);
    button->OnCommand = [this, command] { (this->*command)(); };
    FCommands[name] = button;
}

void TMMedia::SetLanguage(int language) {
    FLanguage = language;
    FTexts = ComponentTexts(Table, language);
    for (const TCommandRow& row : Commands) {
        FCommands.at(row.Name)->SetHint(FTexts.Get(row.Hint));
    }
}

void TMMedia::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    FLastMode.reset();
    UpdateButtons(FPlayer.Mode());
}

bool TMMedia::IsZoomed() const {
    return FZoom && FDisplay->window() == FZoom.get();
}

// The value

std::string TMMedia::GetValue() {
    if (FPlayer.Mode() == TPlayerMode::Playing) {
        FPlayer.Stop();
    }
    if (!FValue.empty() || FFileName.empty() || !FPlayer.IsOpen()) {
        return FValue;
    }
    return MediaValueOfFile(FFileName).value_or(std::string());
}

void TMMedia::SetValue(const std::string& text) {
    Drop();
    FValue = text;
    const std::optional<TMediaValue> media = text.empty() ? std::nullopt : ReadMediaValue(text);
    const std::string folder = GetTempFolder();
    if (!media || folder.empty()) {
        return;
    }
    const std::string extension = SafeExtension(media->Extension);
    const std::string fileName =
        folder + "MMedia" + NewUniqueId(TIdForm::Guid) + (extension.empty() ? "" : "." + extension);
    if (!ReplaceFile(fileName, media->Bytes)) {
        return;
    }
    FOwned = true;
    FPendingFile = fileName;
    FTask.Start();
}

// Files

void TMMedia::OpenFile(const std::string& fileName, bool reportChange) {
    FHadFile = !FFileName.empty();
    FReportChange = reportChange;
    FFileName = fileName;
    FTrack->setMaximum(0);
    FPlayer.Open(fileName);
}

void TMMedia::FileOpened(bool opened) {
    const bool reportChange = std::exchange(FReportChange, false) && (opened || FHadFile);
    if (opened) {
        FNaturalSize = FPlayer.NaturalSize();
        FPlayer.View().setVisible(!FNaturalSize.isEmpty());
        LayoutDisplay();
        FTrack->setMaximum(static_cast<int>(std::min<std::int64_t>(FPlayer.Length(), INT_MAX)));
        FTrack->setEnabled(true);
        UpdateButtons(FPlayer.Mode());
        FTask.Start();
    } else {
        Drop();
        FDisplay->update();
        ShowMessageBox(FTexts.Get("msg.Failed"), TMessageKind::Information, {.Owner = this});
    }
    if (reportChange) {
        Changed();
    }
}

/// Lets the file go, and deletes it when it is the box's own.
void TMMedia::Drop() {
    HideMeter();
    ShowStatus({});
    FRemote.reset();
    FPlayer.Close();
    FPlayer.View().hide();
    if (FOwned && !FFileName.empty()) {
        DeleteFile(FFileName);
    }
    if (FOwned && !FPendingFile.empty()) {
        DeleteFile(FPendingFile);
    }
    FOwned = false;
    FFileName.clear();
    FPendingFile.clear();
    FNaturalSize = {};
    FReportChange = false;
}

// Commands

void TMMedia::Play() {
    FPlayer.Play();
}

void TMMedia::Pause() {
    if (FPlayer.Mode() == TPlayerMode::Paused) {
        FPlayer.Play();
    } else {
        FPlayer.Pause();
    }
}

void TMMedia::Stop() {
    FPlayer.Stop();
    FPlayer.Seek(0);
}

void TMMedia::Erase() {
    Drop();
    FValue.clear();
    Changed();
    FDisplay->update();
}

void TMMedia::OpenWithDialog() {
    TFileDialog dialog{.Owner = this,
                       .Name = "MMediaOpen",
                       .Title = FTexts.Get("dlg.Title"),
                       .Filter = FTexts.Get("dlg.Filter"),
                       .DefaultExt = FTexts.Get("dlg.DefaultExt")};
    const std::optional<std::string> chosen = dialog.AskToOpen();
    if (!chosen) {
        return;
    }
    const bool hadFile = !FFileName.empty();
    Drop();
    FValue.clear();
    OpenFile(*chosen, true);
    FHadFile = hadFile;
}

void TMMedia::RecordClip() {
    const std::string folder = GetTempFolder();
    if (folder.empty()) {
        return;
    }
    std::string fileName = folder + MakeTempFileName(ExtensionIndex("wav"));
    FPlayer.Stop();
    if (!RecordGSMFile(this, fileName)) {
        // The file that was shown, and the value, stay as they were.
        DeleteFile(fileName);
        return;
    }
    const bool hadFile = !FFileName.empty();
    Drop();
    FValue.clear();
    FOwned = true;
    OpenFile(fileName, true);
    FHadFile = hadFile;
    FDisplay->update();
}

void TMMedia::Changed() {
    if (OnChange) {
        OnChange();
    }
}

// The task

void TMMedia::Tick() {
    if (!FPendingFile.empty()) {
        OpenFile(std::exchange(FPendingFile, {}), false);
        return;
    }
    if (!FPlayer.IsOpen()) {
        UpdateButtons(TPlayerMode::NotReady);
        if (FTrack->isEnabled()) {
            FUpdatingTrack = true;
            FTrack->setValue(0);
            FUpdatingTrack = false;
            FTrack->setEnabled(false);
        }
        return;
    }
    if (std::exchange(FAutoPlay, false)) {
        FPlayer.Play();
    } else if (std::exchange(FZoomRequest, false)) {
        ToggleZoom();
    } else if (FTrack->isEnabled() && FTrack->maximum() > 0) {
        FUpdatingTrack = true;
        FTrack->setValue(static_cast<int>(std::min<std::int64_t>(FPlayer.Position(), INT_MAX)));
        FUpdatingTrack = false;
    }
    UpdateButtons(FPlayer.Mode());
    FTrack->setEnabled(true);
}

void TMMedia::UpdateButtons(TPlayerMode mode) {
    if (mode == TPlayerMode::Seeking || FLastMode == mode) {
        return;
    }
    FLastMode = mode;
    const TButtonRow row = ButtonsFor(mode);
    FCommands.at("Play")->setVisible(row.Play);
    FCommands.at("Pause")->setVisible(row.Pause);
    FCommands.at("Stop")->setVisible(row.Stop);
    FCommands.at("Zoom")->setVisible(row.Zoom);
    FCommands.at("Open")->setVisible(row.Open && !FReadOnly);
    FCommands.at("Erase")->setVisible(row.Erase && !FReadOnly);
}

void TMMedia::TrackMoved(int position) {
    if (FUpdatingTrack || !FPlayer.IsOpen()) {
        return;
    }
    FPlayer.Seek(position);
    LayoutDisplay();
}

// Layout

void TMMedia::LayoutDisplay() {
    const bool hasPicture = !FNaturalSize.isEmpty() && ExtensionOf(FFileName) != ".wav";
    if (hasPicture) {
        const QRect video = FitVideo(FDisplay->contentsRect().size(), FNaturalSize, IsZoomed());
        FPlayer.View().setGeometry(video);
        FControls->setGeometry(PlaceControls(video, FBottom->width(), LeastVideoControlsWidth, BarHeight));
    } else {
        FControls->resize(ControlsWidth, BarHeight);
        Centre(*FControls, *FBottom, 0);
        if (FMeter) {
            FMeter->resize(FControls->width(), MeterHeight);
            Centre(*FMeter, *FDisplay, FMeter->y());
        }
    }
    if (FMeterLabel) {
        FMeterLabel->resize(FDisplay->width(), FMeterLabel->height());
    }
    if (!FStatus->isHidden()) {
        ShowStatus(FStatus->text().toStdString());
    }
}

void TMMedia::ToggleZoom() {
    if (IsZoomed()) {
        FZoom->ClosingByBox = true;
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        layout->addWidget(FDisplay, 1);
        layout->addWidget(FBottom);
        FDisplay->show();
        FBottom->show();
        FZoom->close();
        FZoom->ClosingByBox = false;
    } else {
        if (!FZoom) {
            FZoom = std::make_unique<TZoomWindow>();
            FZoom->OnUserClose = [this] { ToggleZoom(); };
            const QSize size = FNaturalSize.isEmpty() ? QSize(320, 240) : FNaturalSize * 2;
            FZoom->resize(size.width(), size.height() + BarHeight);
        }
        FZoom->setWindowTitle(window()->windowTitle());
        auto* layout = static_cast<QVBoxLayout*>(FZoom->layout());
        layout->addWidget(FDisplay, 1);
        layout->addWidget(FBottom);
        FDisplay->show();
        FBottom->show();
        FZoom->show();
    }
    LayoutDisplay();
}

// A remote source

void TMMedia::SetRemoteSource(const std::string& text) {
    FRemote.reset();
    Drop();
    FValue.clear();
    std::string rest = text;
    const std::string type = CutToken(rest, ",");
    const std::string extension = CutToken(rest, ",");
    const std::string address = CutToken(rest, ",");
    FOwned = type == "URL";
    const std::string cacheFileName = MakeTempFileName(ExtensionIndex(extension));
    FRemote = std::make_unique<TAsyncProp>();
    FRemote->SetValue("Type", type);
    FRemote->SetValue("URL", address);
    FRemote->SetValue("CacheFileName", cacheFileName);
    FRemote->SetValue("FileName", GetTempFolder() + cacheFileName);
    FRemote->OnChange = [this](TAsyncProp&, TAsyncPropEvent event) { RemoteSourceProgress(event); };
    if (GetTempFolder().empty() || !FRemote->Load()) {
        FRemote.reset();
        FOwned = false;
    }
}

void TMMedia::RemoteSourceProgress(TAsyncPropEvent event) {
    switch (event) {
    case TAsyncPropEvent::Started:
        if (FRemote->GetLoaderObject<TJobItem>("DownloadJob")) {
            ShowMeter();
        }
        break;
    case TAsyncPropEvent::Progress:
        if (const TJobItem* job = FRemote->GetLoaderObject<TJobItem>("DownloadJob"); job && FMeter) {
            FMeter->SetJob(*job);
        }
        ShowStatus(FRemote->GetValue("Progress"));
        break;
    case TAsyncPropEvent::Done:
        HideMeter();
        ShowStatus({});
        OpenFile(FRemote->GetValue("FileName"), false);
        break;
    case TAsyncPropEvent::Error: {
        HideMeter();
        // The download engine gives no reason, and a box that only went blank would look as if it had no source.
        const std::string error = FRemote->GetValue("Error");
        ShowStatus(error.empty() ? FTexts.Get("msg.Failed") : error);
        break;
    }
    }
}

void TMMedia::ShowMeter() {
    HideMeter();
    const QColor fontColor = palette().color(QPalette::WindowText);
    FMeterLabel = new QLabel("Fetchora Accellerated Video", FDisplay);
    FMeterLabel->setObjectName("MeterLabel");
    FMeterLabel->setAlignment(Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    FMeterLabel->setFont(bold);
    FMeterLabel->setStyleSheet("color: " + fontColor.name());
    FMeterLabel->setGeometry(0, 0, FDisplay->width(), 2 * FMeterLabel->fontMetrics().height());
    FMeterLabel->show();
    FMeter = new TConnectionMeter(FDisplay);
    FMeter->setFrameShape(QFrame::NoFrame);
    FMeter->SetMeterColor(palette().color(QPalette::Window));
    FMeter->SetBlockColor(fontColor);
    QPalette colors = FMeter->palette();
    colors.setColor(QPalette::Text, fontColor);
    FMeter->setPalette(colors);
    FMeter->setGeometry(0, 2 * FMeterLabel->height(), FControls->width(), MeterHeight);
    Centre(*FMeter, *FDisplay, FMeter->y());
    FMeter->show();
}

void TMMedia::HideMeter() {
    delete std::exchange(FMeter, nullptr);
    delete std::exchange(FMeterLabel, nullptr);
}

/// Below the meter while there is one, and at the top otherwise. Shown only while it has a text.
void TMMedia::ShowStatus(const std::string& text) {
    FStatus->setText(ToQString(text));
    FStatus->setVisible(!text.empty());
    FStatus->raise();
    FStatus->setAlignment(Qt::AlignCenter);
    FStatus->setWordWrap(true);
    const int lineHeight = FStatus->fontMetrics().height();
    if (FMeter) {
        FStatus->setGeometry(0, FDisplay->height() - 2 * lineHeight, FDisplay->width(), 2 * lineHeight);
    } else {
        FStatus->setGeometry(0, 0, FDisplay->width(), 2 * lineHeight);
    }
}
