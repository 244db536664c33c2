#pragma once

// The SDL parts every real backend is made of, started and released in one order: SDL with
// SDL_ttf and SDL_image, the window, the picture store, shapes and texts, the video on top of
// them, the audio and the input. A backend (the Linux desktop, Windows, the web page) brings
// only its own pieces: the font source, the pacing, where background
// decoding runs, the sound output, the file layer and whether there is a graphics processor to
// draw with; it hands the parts to ModularPlatform::Assemble once Open has succeeded, and takes
// them back before Close.
//
// M mutes and unmutes all sound and C switches between the sharp and the classic look
// (StartOptions names who is told); a minimised window pauses the sound.

#include "platform/sdl/PictureDecoder.h"
#include "platform/sdl/Redraw.h"
#include "platform/sdl/StartOptions.h"

#include <functional>
#include <memory>

struct SDL_Window;

namespace mirelock {

class FileLayer;
class FontSource;
class ImageStore;
class DecodedAudio;
class Pacing;
class SdlInput;
class SdlVideo;
class SdlWindow;
class ShapeRenderer;
class SoundOutput;
class TaskQueue;
class TextRenderer;

class SdlStack {
public:
    struct Pieces {
        FontSource &fonts;
        Pacing &pacing;
        FileLayer &files;
        Redraw redraw = Redraw::OnlyChanges;
        // Makes the queue the picture store and the audio each decode on; null: threads of
        // their own.
        std::function<std::unique_ptr<TaskQueue>()> queues;
        // How each picture file is decoded on that queue; null: whole, in one step.
        PictureDecoders pictureDecoders;
        // Opens the device the sounds are heard on (OpenAlOutput, SdlAudioOutput); null: the
        // game is silent.
        std::function<std::unique_ptr<SoundOutput>()> soundOutput;
        // Whether the display's window manager makes the window full screen when asked; null:
        // it always does (see SdlWindow).
        bool (*fullscreenProbe)(SDL_Window *window) = nullptr;
        // Whether the machine has a graphics processor that SDL's accelerated renderers can draw
        // on; null: it has none, the software renderer draws (see SdlWindow).
        bool (*gpuProbe)() = nullptr;
    };

    explicit SdlStack(Pieces pieces);
    ~SdlStack();
    SdlStack(const SdlStack &) = delete;
    SdlStack &operator=(const SdlStack &) = delete;

    // Starts SDL's video, timer and events. false when it cannot (SDL_GetError says why); then
    // nothing is started.
    bool StartSdl();
    // Undoes StartSdl, so that a start that landed on a display which refused it can try again.
    void StopSdl();
    // Starts the font and picture libraries, opens the window as the options ask and builds the
    // parts on it; windowOpened (if any) sees the window before anything is drawn in it. false
    // when something cannot open (the window's failure is named on stderr); Close releases what
    // was opened.
    bool Open(StartOptions options, const std::function<void(SdlWindow &)> &windowOpened = {});
    // Releases the parts (everything that holds textures before the renderer), the window, the
    // libraries and SDL. Safe to call more than once.
    void Close();

    bool SdlStarted() const { return sdlStarted; }
    SdlWindow *Window() const { return window.get(); }
    ImageStore *Images() const { return images.get(); }
    ShapeRenderer *Shapes() const { return shapes.get(); }
    TextRenderer *Texts() const { return texts.get(); }
    SdlVideo *Video() const { return video.get(); }
    SdlInput *Input() const { return input.get(); }
    DecodedAudio *Audio() const { return audio.get(); }

private:
    std::unique_ptr<TaskQueue> Queue() const;

    Pieces pieces;
    bool sdlStarted = false;
    bool ttfStarted = false;
    std::function<void(bool muted)> mutedChanged;
    std::function<void(Look look)> lookChanged;

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<ImageStore> images;
    std::unique_ptr<ShapeRenderer> shapes;
    std::unique_ptr<TextRenderer> texts;
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<SdlInput> input;
    std::unique_ptr<DecodedAudio> audio;
};

} // namespace mirelock
