#pragma once

// The game's pictures as renderer textures, by handle. Every frame of a divided picture gets a
// texture of its own, so scaled and rotated frames never bleed the neighbouring frames in at
// their borders. White (255, 255, 255) is the transparent colour of every picture, on top of
// the picture's own alpha; a picture drawn without transparency gets an opaque twin texture
// the first time it is drawn that way (the game hardly ever asks for it).
//
// Pictures are PNG files (lossless WebP in the page, see PictureCheck). Start-up must be quick,
// so a picture is not decoded when it is loaded: its header gives its size at once, and the pixels
// are decoded on background threads. A picture becomes a texture the first time it is drawn; by
// then its decoding is long done (the logo holds the screen for two seconds), and if not, the
// frame waits for that one picture, still never decoding on its own thread, so that a request to
// quit ends the wait at once (the picture is then not drawn).
//
// On a frame drawn k times finer (k > 1) a picture is drawn from its own file at that scale,
// DIR/kx/NAME beside DIR/NAME, rasterised from the same source: k times the size, the same grid
// of frames. That file is read the first time the picture is drawn at k (the 640 x 480 files are
// then not decoded at all), and its texture goes again once the picture has not been drawn for a
// few seconds (a scene left behind) or the scale changes, so memory stays bounded at any scale.
// Where the finer file is missing (an old install, or the page before its finer pictures
// arrived) the next coarser one there is is drawn instead, stretched.

#include "platform/PictureCheck.h"
#include "platform/sdl/PictureDecoder.h"
#include "platform/sdl/TaskQueue.h"

#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

namespace mirelock {

class ImageStore {
public:
    // queue: where pictures are decoded; null for a few background threads. decoders: how each
    // file is decoded; null for ReadPicture in one step.
    explicit ImageStore(SDL_Renderer *renderer, std::unique_ptr<TaskQueue> queue = nullptr,
                        PictureDecoders decoders = nullptr);
    ~ImageStore();
    ImageStore(const ImageStore &) = delete;
    ImageStore &operator=(const ImageStore &) = delete;

    // A positive handle, or -1 when the file cannot be read as a picture.
    int Load(const std::string &path);
    // See Platform::LoadDividedImage. The frames must lie inside the picture.
    int LoadDivided(const std::string &path, int count, int columns, int rows, int frameWidth,
                    int frameHeight, int *handles);
    bool Size(int image, int &width, int &height) const;
    void Delete(int image);

    // The texture to draw image with at the current scale (transparent: white and alpha cut
    // out; otherwise fully opaque), or null for an invalid handle. width and height are the
    // picture's size in game units: it covers scale times that on the frame, whatever the
    // texture's own size. solid tells that every pixel of that texture is opaque, so it may be
    // copied without blending (much cheaper for the software renderer).
    SDL_Texture *Texture(int image, bool transparent, int &width, int &height, bool &solid);

    // The frame's pixels per game unit; pictures of other scales go.
    void SetScale(int k);
    int Scale() const { return scale; }
    // Called once a frame: finer pictures not drawn for a while go.
    void EndFrame();
    // Files that were missing may be there now (the page's finer pictures arrive after the
    // title): pictures drawn from a coarser file look for their own again.
    void RetryFinerFiles();
    // Whether the picture was last drawn stretched from a coarser file than the scale asks for.
    // SDL smooths a stretched picture cut by a clip differently from the whole, so such a
    // frame is drawn whole, never in parts.
    bool Stretched(int image) const;
    // Goes up whenever a picture may look different under the same handle, so that a frame
    // repeating the last one's requests is still drawn again.
    long Generation() const { return generation; }

    // DIR/kx/NAME for DIR/NAME (the path itself for k = 1).
    static std::string ScaledPath(const std::string &path, int k);

    // A picture file as 32-bit ARGB, or null. Refuses, before decoding, what is not a regular
    // file, files over FileLayer::kMaxPictureBytes and what PictureCheck::Whole does not pass for
    // the scale its folder says (DIR/kx/NAME: k, else 1). A picture that is there but refused is
    // named once on stderr.
    static SDL_Surface *ReadPicture(const std::string &path);
    // ReadPicture's two halves. The file read whole and checked: false (the reason named on
    // stderr unless the file is missing) for what the game does not take.
    static bool ReadChecked(const std::string &path, std::string &bytes, int &width, int &height,
                            PictureFormat &format);
    // Checked bytes decoded into 32-bit ARGB, or null (named on stderr).
    static SDL_Surface *Decode(const std::string &path, const std::string &bytes, int width,
                               int height, PictureFormat format);
    // Names, once per file and on stderr, why a picture that is there cannot be used.
    static void SayRefused(const std::string &path, const std::string &why);
    // Makes every pure white pixel fully transparent.
    static void CutWhite(SDL_Surface *argb);
    // Whether every pixel of the area has full alpha.
    static bool Solid(const SDL_Surface *argb, const SDL_Rect &area);

private:
    // One file's pixels, decoded in the background and shared by the frames cut from it.
    struct Picture {
        std::string path;
        SDL_Surface *argb = nullptr; // white cut out; null until decoded, or when it failed
        std::shared_ptr<TaskQueue::Job> job;
        int framesWaiting = 0; // frames without a texture yet; the pixels go when none is left
        std::atomic<bool> wanted{true}; // false: every frame went before decoding began
        ~Picture();
    };

    // An image's textures at a finer scale.
    struct Fine {
        int scale = 0;     // the frame scale they are for; 0: none made
        int fromScale = 0; // the scale of the file they came from (1: the 640 x 480 one)
        SDL_Texture *texture = nullptr;
        SDL_Texture *opaque = nullptr;
        bool opaqueFailed = false;
        bool solid = false;
        long lastDrawn = 0; // the frame count when last asked for
    };

    struct Image {
        std::shared_ptr<Picture> picture; // set until the texture is made
        SDL_Texture *texture = nullptr;   // white and alpha cut out
        SDL_Texture *opaque = nullptr;    // made on demand
        bool opaqueFailed = false;        // the file could not be read again: do not retry
        bool solid = false;               // texture has no transparent pixel at all
        int width = 0;
        int height = 0;
        std::string path; // where the pixels came from, to make the opaque twin
        SDL_Rect source{};
        int fileWidth = 0; // the whole file's size (a sheet's frames are parts of it)
        int fileHeight = 0;
        Fine fine;
    };

    SDL_Texture *MakeTexture(SDL_Surface *argb, const SDL_Rect &area);
    // Starts decoding a picture whose header gave its size (or joins the decoding already
    // started for the same file, as a sheet is loaded whole and then cut); null when the file
    // is not a picture the game takes.
    // Decoding starts in the background only on a 640 x 480 frame: on a finer one the picture is
    // drawn from its finer file, and this one is decoded only if that file is missing.
    std::shared_ptr<Picture> StartDecoding(const std::string &path, int &width, int &height);
    // Queues the decoding of the picture's file.
    void StartJob(const std::shared_ptr<Picture> &picture);
    // A file's pixels decoded by the queue while this thread waits; null when they cannot be
    // had or the player asked to quit meanwhile.
    SDL_Surface *ReadAside(const std::string &path, bool cutWhite);
    // One frame less waits for the picture's pixels.
    void Release(Picture &picture);
    // Makes the texture of an image whose pixels were decoded in the background; false, and
    // nothing made, when the player asked to quit before they were.
    bool Realize(Image &image);
    SDL_Texture *MakeOpaque(const std::string &path, const SDL_Rect &source);
    int Store(Image image);
    // The picture's texture at 640 x 480 scale (decoded on the spot when it was not yet).
    SDL_Texture *Plain(Image &image, bool transparent, bool &solid);
    // The picture's texture at the current scale above 1, made from the finest file there is;
    // null when only the 640 x 480 file is there.
    SDL_Texture *FineTexture(Image &image, bool transparent, bool &solid);
    // The texture for the way it is drawn: as it is when transparent, else its opaque twin,
    // made from the file on first use.
    SDL_Texture *Twin(SDL_Texture *texture, SDL_Texture *&opaque, bool &opaqueFailed,
                      bool transparent, bool &solid, const std::string &path,
                      const SDL_Rect &source);
    static void Drop(Fine &fine);
    // A finer file's pixels, white cut out; the last one is kept for the frame, as a sheet's
    // frames are made one after the other.
    SDL_Surface *FinePixels(const std::string &path);

    SDL_Renderer *renderer;
    int maxTextureWidth = PictureCheck::kMaxSide;
    int maxTextureHeight = PictureCheck::kMaxSide;
    std::map<int, Image> images;
    std::map<std::string, std::weak_ptr<Picture>> decoding; // by path, while frames wait
    int nextHandle = 1;
    int scale = 1;
    long frames = 0;
    long generation = 0;
    std::string lastFinePath; // the finer file read last, kept a moment for the sheet's frames
    SDL_Surface *lastFine = nullptr;
    long lastFineFrame = 0;
    PictureDecoders decoders;
    // The jobs hold the pictures they fill, so the queue may end while one still runs.
    std::unique_ptr<TaskQueue> queue;
};

} // namespace mirelock
