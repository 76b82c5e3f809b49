/*
 * Plays media files through a replaceable driver of numbered devices, with the Windows MCI as the
 * default driver. InstalledDriver holds one process-wide slot that SetMediaDriver and
 * MediaRecorder write and CurrentMediaDriver reads, falling back to MCI when the slot is empty. A
 * MediaRecorder puts itself in the slot for its lifetime, answers lengths from its own table and
 * records each file it is asked to play. TMediaPlayer picks the current driver on Open and keeps
 * using that driver until Close, even if the slot changes in between.
 */
#include <windows.h>

#include "MediaPlayer.h"
// (the multimedia header needs the types of windows.h first)
#include <mmsystem.h>

namespace gui {

namespace {

// MCI: each open file is a device of its own, its type chosen by the file's extension.
class MciDriver : public MediaDriver {
public:
    // The device number returned is the one MCI assigned, and every later call for this file
    // passes it back.
    unsigned Open(const std::string& fileName) override {
        // Asking MCI about a file that is not there loads the multimedia system and its wave
        // driver only to be told so.
        if (GetFileAttributesA(fileName.c_str()) == INVALID_FILE_ATTRIBUTES)
            throw Exception("Cannot open \"" + fileName + "\"");
        MCI_OPEN_PARMSA open{};
        open.lpstrElementName = fileName.c_str();
        Check(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT,
                              reinterpret_cast<DWORD_PTR>(&open)));
        MCI_SET_PARMS set{};
        set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
        // The millisecond format is what makes Length answer in milliseconds.
        MCIERROR error = mciSendCommandA(open.wDeviceID, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT,
                                         reinterpret_cast<DWORD_PTR>(&set));
        // The device is already open here, so it is closed before the error is thrown; otherwise
        // it would stay open with nobody holding its number.
        if (error) {
            Close(open.wDeviceID);
            Check(error);
        }
        return open.wDeviceID;
    }

    unsigned Length(unsigned device) override {
        MCI_STATUS_PARMS status{};
        status.dwItem = MCI_STATUS_LENGTH;
        Check(mciSendCommandA(device, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT,
                              reinterpret_cast<DWORD_PTR>(&status)));
        return static_cast<unsigned>(status.dwReturn);
    }

    // Without MCI_WAIT the call returns as soon as playback starts, and each call starts again
    // from position 0.
    void Play(unsigned device) override {
        MCI_PLAY_PARMS play{};
        play.dwFrom = 0;
        Check(mciSendCommandA(device, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&play)));
    }

    // The result is not checked, so Close never throws through Check.
    void Close(unsigned device) override { mciSendCommandA(device, MCI_CLOSE, MCI_WAIT, 0); }

private:
    // When MCI has no text for the code, the message becomes "MCI error " and the number.
    // lstrcpynA cuts it to fit the 256-byte buffer.
    static void Check(MCIERROR error) {
        if (!error) return;
        char text[256] = {};
        if (!mciGetErrorStringA(error, text, sizeof text))
            lstrcpynA(text, ("MCI error " + std::to_string(error)).c_str(), sizeof text);
        throw Exception(text);
    }
};

// This is a function-local static, so the slot exists before any caller's first use.
MediaDriver*& InstalledDriver() {
    static MediaDriver* driver = nullptr;
    return driver;
}

}  // namespace

void SetMediaDriver(MediaDriver* driver) {
    InstalledDriver() = driver;
}

MediaDriver& CurrentMediaDriver() {
    static MciDriver mci;
    return InstalledDriver() ? *InstalledDriver() : mci;
}

// ---------------------------------------------------------------------------------------------
// MediaRecorder

MediaRecorder::MediaRecorder() : previous_(InstalledDriver()) {
    // The constructor and destructor form a stack, so nested recorders restore the right driver
    // only when they are destroyed in reverse order of creation.
    InstalledDriver() = this;
}

MediaRecorder::~MediaRecorder() {
    InstalledDriver() = previous_;
}

unsigned MediaRecorder::Open(const std::string& fileName) {
    // Only names already in lengths_ open. Each Open takes a new number, so opening one file twice
    // gives two devices.
    if (!lengths_.count(fileName)) throw Exception("Cannot open \"" + fileName + "\"");
    open_[next_] = fileName;
    return next_++;
}

unsigned MediaRecorder::Length(unsigned device) {
    // at throws for a device that was never opened or is already closed.
    return lengths_.at(open_.at(device));
}

void MediaRecorder::Play(unsigned device) {
    played_.push_back(open_.at(device));
}

void MediaRecorder::Close(unsigned device) {
    // Erasing a number that is not open does nothing.
    open_.erase(device);
}

// ---------------------------------------------------------------------------------------------
// TMediaPlayer

TMediaPlayer::TMediaPlayer(TComponent* owner) : TGraphicControl(owner) {
    SetClassName("TMediaPlayer");
    visible_ = false;
    SetBounds(0, 0, 253, 30);
}

TMediaPlayer::~TMediaPlayer() {
    Close();
}

void TMediaPlayer::Open() {
    // driver_ is set only after the driver's Open succeeds, so a failed Open leaves the player
    // closed.
    Close();
    MediaDriver& driver = CurrentMediaDriver();
    device_ = driver.Open(fileName_);
    driver_ = &driver;
}

void TMediaPlayer::Close() {
    // driver_ is cleared before the driver is called, so a throw from the driver's Close still
    // leaves the player closed and never closes the device twice.
    if (!driver_) return;
    MediaDriver* driver = driver_;
    driver_ = nullptr;
    driver->Close(device_);
}

void TMediaPlayer::RequireOpen() const {
    if (!driver_) throw Exception("The media player " + Name() + " has no file open");
}

unsigned TMediaPlayer::Length() {
    RequireOpen();
    return driver_->Length(device_);
}

void TMediaPlayer::Play() {
    RequireOpen();
    driver_->Play(device_);
}

void TMediaPlayer::SetVisible(bool visible) {
    // Showing the player is refused, so it can only stay hidden.
    if (visible) throw Exception("TMediaPlayer: the button bar is not built yet");
    TGraphicControl::SetVisible(false);
}

bool TMediaPlayer::SetProperty(const std::string& name, const PropertyValue& value) {
    // The property name is matched case-insensitively, and any other name goes to the base class.
    if (SameText(name, "FileName")) {
        SetFileName(value.AsString());
    } else {
        return TGraphicControl::SetProperty(name, value);
    }
    return true;
}

}  // namespace gui
