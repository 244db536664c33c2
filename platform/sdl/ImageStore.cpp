/*
 * Keeps the game's pictures as textures under integer handles and decodes their files lazily. Load
 * and LoadDivided read only a file's header for its size and register Images that share one
 * Picture. That Picture's decoding runs as a job on the TaskQueue. The first Texture call for an
 * Image waits on that job, cuts its frame out as a texture, and releases its share of the pixels.
 * At a frame scale above 1, textures come instead from the DIR/kx/NAME files, read through the
 * same queue. The last such file read is kept so that a sheet's frames reuse it. EndFrame ages
 * those fine textures out, and SetScale and RetryFinerFiles drop them and raise the generation.
 */
#include "platform/sdl/ImageStore.h"

#include "platform/FileLayer.h"
#include "platform/PictureCheck.h"
#include "platform/QuitRequest.h"
#include "platform/sdl/WorkerPool.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unistd.h>
#include <utility>

namespace mirelock {

namespace {

// Divided pictures with more frames than this are refused (the game's largest has a dozen).
constexpr int kMaxFrames = 65536;
// A finer picture not drawn for this many frames (5 s) goes: its scene was left behind. Drawn
// again, it is read again from its file.
constexpr long kIdleFrames = 300;
// How often the idle pictures are looked for, in frames.
constexpr long kSweepFrames = 60;
// How long a finer file's pixels are kept for the rest of its sheet's frames.
constexpr long kKeepPixelsFrames = 120;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The size from the header of a picture file; false for anything the game does not take (not
// a regular file, too large a file, not a picture, an absurd size).
bool ReadPictureHeader(const std::string &path, int &width, int &height) {
    // A missing file is answered silently with false; any other refusal is reported once.
    FileRefusal refusal;
    const int fd = FileLayer::OpenRegularFile(path, FileLayer::kMaxPictureBytes, &refusal);
    if (fd < 0) {
        if (refusal.kind != FileRefusal::Kind::Missing) {
            ImageStore::SayRefused(path, refusal.Describe());
        }
        return false;
    }
    unsigned char header[PictureCheck::kHeaderBytes] = {};
    std::size_t got = 0;
    // Reads until the header buffer is full, retrying reads interrupted by a signal. A shorter
    // file leaves got smaller, and PictureCheck::Header judges the bytes that did arrive.
    while (got < sizeof header) {
        const ssize_t n = read(fd, header + got, sizeof header - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    // Header requires a format out-parameter, but only the size is used here; the whole file is
    // checked again in ReadChecked before decoding.
    PictureFormat format = PictureFormat::Png;
    const std::string problem = PictureCheck::Header(header, got, width, height, format);
    if (!problem.empty()) {
        ImageStore::SayRefused(path, problem);
        return false;
    }
    return true;
}

// The desktop's way: the whole file in one step.
class WholePicture final : public PictureDecoder {
public:
    explicit WholePicture(std::string path) : path(std::move(path)) {}
    ~WholePicture() override {
        if (argb) {
            SDL_FreeSurface(argb);
        }
    }
    // Decodes everything at once, so the first step already finishes the job; argb stays null when
    // the file is refused.
    bool Step() override {
        argb = ImageStore::ReadPicture(path);
        return true;
    }
    // Hands ownership of the pixels to the caller; nulling the member keeps the destructor from
    // freeing them as well.
    SDL_Surface *Take() override { return std::exchange(argb, nullptr); }

private:
    std::string path;
    SDL_Surface *argb = nullptr;
};

unsigned DecoderThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // An unknown core count gives 2 threads; otherwise at most 4 are used, so 8 cores give 4.
    return cores == 0 ? 2 : std::min(cores, 4u);
}

// The scale a picture file is drawn at, from where it lies: DIR/kx/NAME is k times finer.
int ScaleOfPath(const std::string &path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos || slash < 2) {
        return 1;
    }
    // The folder must be exactly a digit followed by x. "pics/3x/a.png" gives 3, and "3x/a.png"
    // (slash at index 2) gives 3. "pics/13x/a.png" gives 1, since the character before the 3 is
    // not a separator. Digits outside 2 to kMaxScale also give 1.
    const char digit = path[slash - 2];
    const bool wholeName = slash == 2 || path[slash - 3] == '/' || path[slash - 3] == '\\';
    return wholeName && path[slash - 1] == 'x' && digit >= '2' &&
                   digit <= '0' + PictureCheck::kMaxScale
               ? digit - '0'
               : 1;
}

// Pixels a job made for whoever waits for them; freed here when nobody took them.
struct Pixels {
    // Shared between ReadAside and the job's deliver callback: when ReadAside stops waiting, the
    // surface is freed whenever the last holder lets go.
    SDL_Surface *argb = nullptr;
    ~Pixels() {
        if (argb) {
            SDL_FreeSurface(argb);
        }
    }
};

// The steps that decode one file with the store's decoders; each call goes on where the last
// left off (a queue may keep copies of the step). The work ends early when wanted() says so;
// deliver gets the pixels, white cut out when asked, or null.
std::function<bool()> DecodeSteps(const PictureDecoders &decoders, std::string path, bool cutWhite,
                                  std::function<bool()> wanted,
                                  std::function<void(SDL_Surface *)> deliver) {
    // The decoder sits behind a shared pointer so that every copy of the step lambda continues the
    // same decoding instead of starting over.
    auto decoder = std::make_shared<std::unique_ptr<PictureDecoder>>();
    return [decoder, decoders, path = std::move(path), cutWhite, wanted = std::move(wanted),
            deliver = std::move(deliver)]() {
        // An unwanted job ends here; deliver is never called, and any decoder made earlier is left
        // for the lambda's destruction.
        if (!wanted()) {
            return true;
        }
        if (!*decoder) {
            *decoder = decoders(path);
        }
        // A false Step means the decoder needs more calls; returning false asks the queue to call
        // this step again.
        if (!(*decoder)->Step()) {
            return false;
        }
        SDL_Surface *argb = (*decoder)->Take();
        // The decoder is freed as soon as its pixels are taken, not when the queue drops the step.
        decoder->reset();
        if (argb && cutWhite) {
            ImageStore::CutWhite(argb);
        }
        deliver(argb);
        return true;
    };
}

} // namespace

// Frees pixels that no frame turned into a texture, for example when every image was deleted after
// decoding ended.
ImageStore::Picture::~Picture() {
    if (argb) {
        SDL_FreeSurface(argb);
    }
}

// The mutex guards the set because decoding threads report refusals too; insert succeeds only the
// first time, so each path is named at most once for the life of the process.
void ImageStore::SayRefused(const std::string &path, const std::string &why) {
    // Decoding threads say it too.
    static std::mutex mutex;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> lock(mutex);
    if (said.insert(path).second) {
        std::fprintf(stderr, "mirelock: cannot use the picture %s (%s)\n", path.c_str(),
                     why.c_str());
        std::fflush(stderr);
    }
}

// Without a decoder factory each file is decoded whole by WholePicture; without a queue a
// WorkerPool is made.
ImageStore::ImageStore(SDL_Renderer *renderer, std::unique_ptr<TaskQueue> queue,
                       PictureDecoders decoders)
    : renderer(renderer),
      decoders(decoders ? std::move(decoders)
                        : [](const std::string &path) -> std::unique_ptr<PictureDecoder> {
          return std::make_unique<WholePicture>(path);
      }),
      queue(queue ? std::move(queue) : std::make_unique<WorkerPool>(DecoderThreads())) {
    // The texture limits start at the largest picture side that is checked, and shrink to the
    // renderer's own limits when it reports any.
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.max_texture_width > 0) {
            maxTextureWidth = std::min(maxTextureWidth, info.max_texture_width);
        }
        if (info.max_texture_height > 0) {
            maxTextureHeight = std::min(maxTextureHeight, info.max_texture_height);
        }
    }
}

ImageStore::~ImageStore() {
    // Quitting never waits for a decoder: pictures not begun are not decoded, and one being
    // decoded is finished by its thread alone (the job holds its picture) or by nobody.
    for (auto &[handle, image] : images) {
        if (image.picture) {
            image.picture->wanted = false;
        }
    }
    queue.reset();
    for (auto &[handle, image] : images) {
        if (image.texture) {
            SDL_DestroyTexture(image.texture);
        }
        if (image.opaque) {
            SDL_DestroyTexture(image.opaque);
        }
        // Fine textures are destroyed with the rest; Drop leaves the Fine reset.
        Drop(image.fine);
    }
    if (lastFine) {
        SDL_FreeSurface(lastFine);
    }
}

// For example, "img/a.png" at k = 2 gives "img/2x/a.png", and a bare "a.png" gives "2x/a.png".
// ScaleOfPath reads the same layout back.
std::string ImageStore::ScaledPath(const std::string &path, int k) {
    if (k <= 1) {
        return path;
    }
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + std::to_string(k) + "x/" + name;
}

bool ImageStore::ReadChecked(const std::string &path, std::string &bytes, int &width, int &height,
                             PictureFormat &format) {
    // Read once, checked whole, and decoded from memory: the decoder never opens the file
    // itself, and never reads past the bytes it is given (where it may loop for good).
    FileRefusal refusal;
    if (!FileLayer::ReadRegularFile(path, FileLayer::kMaxPictureBytes, bytes, &refusal)) {
        if (refusal.kind != FileRefusal::Kind::Missing) {
            SayRefused(path, refusal.Describe());
        }
        return false;
    }
    // The scale comes from the file's folder, so a kx file is checked against that scale's limits.
    const std::string problem =
        PictureCheck::Whole(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
                            width, height, format, ScaleOfPath(path));
    if (!problem.empty()) {
        SayRefused(path, problem);
        return false;
    }
    return true;
}

SDL_Surface *ImageStore::Decode(const std::string &path, const std::string &bytes, int width,
                                int height, PictureFormat format) {
    SDL_RWops *memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory) {
        return nullptr;
    }
    // The loader is chosen by the format that the check found, never by the file's name.
    SurfacePtr loaded(format == PictureFormat::Webp ? IMG_LoadWEBP_RW(memory)
                                                    : IMG_LoadPNG_RW(memory),
                      &SDL_FreeSurface);
    SDL_RWclose(memory);
    // Pixels whose size differs from what the checked header promised are refused as undecodable.
    if (!loaded || loaded->w != width || loaded->h != height) {
        SayRefused(path, "its image data cannot be decoded");
        return nullptr;
    }
    // A palette picture's transparent index becomes alpha here as well.
    return SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0);
}

SDL_Surface *ImageStore::ReadPicture(const std::string &path) {
    std::string bytes;
    int width = 0;
    int height = 0;
    PictureFormat format = PictureFormat::Png;
    if (!ReadChecked(path, bytes, width, height, format)) {
        return nullptr;
    }
    return Decode(path, bytes, width, height, format);
}

void ImageStore::CutWhite(SDL_Surface *argb) {
    for (int y = 0; y < argb->h; ++y) {
        auto *row =
            reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // Only the colour bits are compared, so pure white at any alpha, 0xFFFFFFFF or
            // 0x80FFFFFF, ends as 0x00FFFFFF. The colour stays; only alpha is cleared.
            if ((row[x] & 0x00FFFFFFu) == 0x00FFFFFFu) {
                row[x] &= 0x00FFFFFFu;
            }
        }
    }
}

// The area must lie inside the surface. An empty area counts as solid, and any pixel with alpha
// below 0xFF makes the area not solid.
bool ImageStore::Solid(const SDL_Surface *argb, const SDL_Rect &area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto *row = reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(argb->pixels) +
                                                     y * argb->pitch);
        for (int x = area.x; x < area.x + area.w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                return false;
            }
        }
    }
    return true;
}

SDL_Texture *ImageStore::MakeTexture(SDL_Surface *argb, const SDL_Rect &area) {
    // Returns null without a renderer or for an area larger than a texture may be.
    if (!renderer || area.w > maxTextureWidth || area.h > maxTextureHeight) {
        return nullptr;
    }
    SDL_Texture *texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, area.w, area.h);
    if (!texture) {
        return nullptr;
    }
    // Points at the area's top-left pixel (4 bytes each in ARGB8888). Passing the surface's pitch
    // as the row stride uploads just the frame, without copying it into a surface of its own.
    const Uint8 *first =
        static_cast<const Uint8 *>(argb->pixels) + area.y * argb->pitch + area.x * 4;
    if (SDL_UpdateTexture(texture, nullptr, first, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Smooth when scaled or rotated; at scale 1 on whole pixels it reproduces the picture.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

int ImageStore::Store(Image image) {
    // Handles count up from 1 and never go below 1, so the -1 failure value is never a real
    // handle.
    const int handle = nextHandle++;
    if (nextHandle <= 0) {
        nextHandle = 1;
    }
    images[handle] = std::move(image);
    return handle;
}

std::shared_ptr<ImageStore::Picture> ImageStore::StartDecoding(const std::string &path, int &width,
                                                               int &height) {
    // The header is read on every call, even when the decoding is joined below, so the size
    // returned is the file's size now.
    if (!ReadPictureHeader(path, width, height)) {
        return nullptr;
    }
    // An earlier decoding is joined only while some frame still waits for it; otherwise a new
    // Picture replaces the entry.
    if (auto known = decoding.find(path); known != decoding.end()) {
        if (std::shared_ptr<Picture> picture = known->second.lock();
            picture && picture->framesWaiting > 0) {
            return picture;
        }
    }
    auto picture = std::make_shared<Picture>();
    picture->path = path;
    // At a finer scale no job is queued yet; Realize queues one only if the 640 x 480 texture
    // turns out to be needed.
    if (scale > 1) {
        decoding[path] = picture;
        return picture;
    }
    StartJob(picture);
    decoding[path] = picture;
    return picture;
}

void ImageStore::StartJob(const std::shared_ptr<Picture> &picture) {
    // The callbacks hold only weak pointers. A picture that is gone, or unwanted, makes the job
    // skip decoding, and pixels that arrive too late are freed instead of stored.
    std::weak_ptr<Picture> weak = picture; // a picture nobody waits for is not decoded
    picture->job = queue->SubmitSteps(DecodeSteps(
        decoders, picture->path, true,
        [weak] {
            std::shared_ptr<Picture> target = weak.lock();
            return target && target->wanted;
        },
        [weak](SDL_Surface *argb) {
            if (std::shared_ptr<Picture> target = weak.lock()) {
                target->argb = argb;
            } else if (argb) {
                SDL_FreeSurface(argb);
            }
        }));
}

// The job always counts as wanted; only the caller's wait can be cut short.
SDL_Surface *ImageStore::ReadAside(const std::string &path, bool cutWhite) {
    auto pixels = std::make_shared<Pixels>();
    auto job = queue->SubmitSteps(DecodeSteps(
        decoders, path, cutWhite, [] { return true; },
        [pixels](SDL_Surface *argb) { pixels->argb = argb; }));
    // Await returns false once the player asks to quit; the pixels, if any come, stay in the
    // shared holder and are freed with it.
    if (!queue->Await(job, QuitRequest::Asked)) {
        return nullptr; // the player is leaving; the job frees what it makes
    }
    return std::exchange(pixels->argb, nullptr);
}

void ImageStore::Release(Picture &picture) {
    // While other frames still wait, the picture stays wanted and registered.
    if (--picture.framesWaiting > 0) {
        return;
    }
    picture.wanted = false;
    // Removing the path lets a later Load of the same file start a fresh decoding instead of
    // joining this finished one.
    decoding.erase(picture.path);
}

bool ImageStore::Realize(Image &image) {
    if (!image.picture->job) {
        StartJob(image.picture); // left until now: a finer frame drew it from its finer file
    }
    // On a refused wait, image.picture is kept, so the next draw waits again.
    if (!queue->Await(image.picture->job, QuitRequest::Asked)) {
        return false;
    }
    // Moving the picture out marks the image as realized, so later draws skip this step.
    std::shared_ptr<Picture> picture = std::move(image.picture);
    SDL_Surface *argb = picture->argb;
    // A frame outside the decoded pixels (the file changed since its header was read) gets no
    // texture, and Texture then returns null.
    if (argb && image.source.x + image.source.w <= argb->w &&
        image.source.y + image.source.h <= argb->h) {
        image.texture = MakeTexture(argb, image.source);
        image.solid = image.texture && Solid(argb, image.source);
    }
    Release(*picture);
    // For a 12-frame sheet, framesWaiting starts at 12 and each frame's first draw takes one off.
    // The 12th frees the shared pixels.
    if (picture->framesWaiting == 0 && picture->argb) {
        SDL_FreeSurface(picture->argb); // every frame has its texture now
        picture->argb = nullptr;
    }
    return true;
}

int ImageStore::Load(const std::string &path) {
    int width = 0;
    int height = 0;
    std::shared_ptr<Picture> picture = StartDecoding(path, width, height);
    if (!picture || width > maxTextureWidth || height > maxTextureHeight) {
        return -1;
    }
    Image image;
    image.source = SDL_Rect{0, 0, width, height};
    image.width = width;
    image.height = height;
    image.fileWidth = width;
    image.fileHeight = height;
    image.path = path;
    // This image counts as one frame waiting for the picture's pixels.
    picture->framesWaiting += 1;
    image.picture = std::move(picture);
    return Store(std::move(image));
}

int ImageStore::LoadDivided(const std::string &path, int count, int columns, int rows,
                            int frameWidth, int frameHeight, int *handles) {
    if (!handles || count <= 0) {
        return -1;
    }
    // Every handle is set to -1 first, so a refused call leaves no stale values in the array.
    for (int i = 0; i < count; ++i) {
        handles[i] = -1;
    }
    // Computed in 64 bits so that a huge column and row count cannot overflow before being
    // compared with count.
    const long long grid = static_cast<long long>(columns) * rows;
    if (columns < 1 || rows < 1 || frameWidth < 1 || frameHeight < 1 || count > grid ||
        count > kMaxFrames || frameWidth > maxTextureWidth || frameHeight > maxTextureHeight) {
        return -1;
    }
    int width = 0;
    int height = 0;
    std::shared_ptr<Picture> picture = StartDecoding(path, width, height);
    if (!picture || static_cast<long long>(columns) * frameWidth > width ||
        static_cast<long long>(rows) * frameHeight > height) {
        return -1;
    }
    picture->framesWaiting += count;
    for (int i = 0; i < count; ++i) {
        Image image;
        // Frames run row by row: with 4 columns, frame 6 lies at column 2, row 1, that is (2 *
        // frameWidth, frameHeight).
        image.source = SDL_Rect{(i % columns) * frameWidth, (i / columns) * frameHeight, frameWidth,
                                frameHeight};
        image.width = frameWidth;
        image.height = frameHeight;
        image.fileWidth = width;
        image.fileHeight = height;
        image.path = path;
        image.picture = picture;
        handles[i] = Store(std::move(image));
    }
    return 0;
}

bool ImageStore::Size(int image, int &width, int &height) const {
    auto it = images.find(image);
    if (it == images.end()) {
        return false;
    }
    width = it->second.width;
    height = it->second.height;
    return true;
}

void ImageStore::Delete(int image) {
    auto it = images.find(image);
    if (it == images.end()) {
        return;
    }
    // Giving up the last waiting frame marks the picture unwanted, so decoding not yet begun is
    // skipped.
    if (it->second.picture) {
        // The pixels are freed with the picture, once its decoding (if it runs) is over.
        Release(*it->second.picture);
    }
    if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
    }
    if (it->second.opaque) {
        SDL_DestroyTexture(it->second.opaque);
    }
    Drop(it->second.fine);
    images.erase(it);
}

SDL_Texture *ImageStore::MakeOpaque(const std::string &path, const SDL_Rect &source) {
    // Read again without cutting white, so the white pixels keep their colour once alpha is forced
    // to full below.
    SurfacePtr picture(ReadAside(path, false), &SDL_FreeSurface);
    if (!picture || source.x + source.w > picture->w || source.y + source.h > picture->h) {
        return nullptr; // the file changed or went away since it was loaded
    }
    for (int y = 0; y < picture->h; ++y) {
        auto *row =
            reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            row[x] |= 0xFF000000u;
        }
    }
    return MakeTexture(picture.get(), source);
}

SDL_Texture *ImageStore::Texture(int image, bool transparent, int &width, int &height,
                                 bool &solid) {
    auto it = images.find(image);
    if (it == images.end()) {
        return nullptr;
    }
    Image &found = it->second;
    // At a finer scale the finer file's texture comes first; without one, the 640 x 480 texture is
    // drawn instead.
    SDL_Texture *texture = scale > 1 ? FineTexture(found, transparent, solid) : nullptr;
    if (!texture) {
        texture = Plain(found, transparent, solid);
    }
    if (!texture) {
        return nullptr; // the file could not be decoded after all
    }
    width = found.width;
    height = found.height;
    return texture;
}

SDL_Texture *ImageStore::Plain(Image &image, bool transparent, bool &solid) {
    if (image.picture && !Realize(image)) {
        return nullptr; // the player is leaving: not drawn
    }
    // A null texture here means decoding failed or the frame did not fit the decoded pixels.
    if (!image.texture) {
        return nullptr;
    }
    solid = image.solid;
    return Twin(image.texture, image.opaque, image.opaqueFailed, transparent, solid, image.path,
                image.source);
}

SDL_Texture *ImageStore::Twin(SDL_Texture *texture, SDL_Texture *&opaque, bool &opaqueFailed,
                              bool transparent, bool &solid, const std::string &path,
                              const SDL_Rect &source) {
    if (transparent) {
        return texture;
    }
    // A failed attempt is remembered, so a missing file is not read again on every draw.
    if (!opaque && !opaqueFailed) {
        opaque = MakeOpaque(path, source);
        opaqueFailed = opaque == nullptr;
    }
    if (opaque) {
        // The opaque twin has full alpha everywhere, so it can always be copied without blending.
        solid = true;
        return opaque;
    }
    return texture; // without the file the transparent version is the nearest we have
}

SDL_Surface *ImageStore::FinePixels(const std::string &path) {
    // Marked as used even when answered from the cache; EndFrame frees the pixels 120 frames after
    // their last use.
    lastFineFrame = frames;
    // The cache is keyed by path and holds null results as well, so every frame of a sheet is
    // served by one read.
    if (path == lastFinePath) {
        return lastFine; // also a file found missing a moment ago
    }
    if (lastFine) {
        SDL_FreeSurface(lastFine);
    }
    lastFinePath = path;
    lastFine = ReadAside(path, true);
    return lastFine;
}

SDL_Texture *ImageStore::FineTexture(Image &image, bool transparent, bool &solid) {
    Fine &fine = image.fine;
    // Textures are rebuilt only when the scale changed or Drop cleared them. With none found,
    // fine.scale still equals scale, so the search is not repeated every frame.
    if (fine.scale != scale) {
        Drop(fine);
        fine.scale = scale;
        fine.fromScale = 1;
        // Searches from the current scale down to 2. For example, at scale 4 with no 4x file but a
        // 3x file, the 3x texture is used, fromScale becomes 3 and Stretched reports true.
        for (int k = scale; k > 1 && !fine.texture; --k) {
            const std::string path = ScaledPath(image.path, k);
            SDL_Surface *pixels = FinePixels(path);
            if (!pixels) {
                continue;
            }
            // The finer file must be exactly k times the whole 640 x 480 file, so the frame grid
            // scales with it.
            if (pixels->w != image.fileWidth * k || pixels->h != image.fileHeight * k) {
                SayRefused(path,
                           "it is not " + std::to_string(k) + " times the size of " + image.path);
                continue;
            }
            const SDL_Rect area{image.source.x * k, image.source.y * k, image.source.w * k,
                                image.source.h * k};
            fine.texture = MakeTexture(pixels, area);
            if (fine.texture) {
                fine.solid = Solid(pixels, area);
                fine.fromScale = k;
            }
        }
    }
    // Set even when no texture was found, so the sweep in EndFrame times idle entries of both
    // kinds.
    fine.lastDrawn = frames;
    if (!fine.texture) {
        return nullptr;
    }
    solid = fine.solid;
    const int k = fine.fromScale;
    return Twin(
        fine.texture, fine.opaque, fine.opaqueFailed, transparent, solid, ScaledPath(image.path, k),
        SDL_Rect{image.source.x * k, image.source.y * k, image.source.w * k, image.source.h * k});
}

bool ImageStore::Stretched(int image) const {
    auto it = images.find(image);
    return it != images.end() && it->second.fine.scale > 1 &&
           it->second.fine.fromScale != it->second.fine.scale;
}

// Resetting to Fine{} sets scale to 0, so the next FineTexture call searches again.
void ImageStore::Drop(Fine &fine) {
    if (fine.texture) {
        SDL_DestroyTexture(fine.texture);
    }
    if (fine.opaque) {
        SDL_DestroyTexture(fine.opaque);
    }
    fine = Fine{};
}

void ImageStore::SetScale(int k) {
    // Scales below 1 count as 1.
    k = std::max(k, 1);
    if (k == scale) {
        return;
    }
    scale = k;
    for (auto &[handle, image] : images) {
        // Fine textures already made for the new scale are kept.
        if (image.fine.scale != k) {
            Drop(image.fine);
        }
    }
    if (lastFine) {
        SDL_FreeSurface(lastFine);
        lastFine = nullptr;
    }
    lastFinePath.clear();
    // A new generation makes the next frame redraw even where its requests are unchanged.
    ++generation;
}

void ImageStore::EndFrame() {
    ++frames;
    // Frees the kept finer file once it has gone unused for more than kKeepPixelsFrames.
    if (lastFine && frames - lastFineFrame > kKeepPixelsFrames) {
        SDL_FreeSurface(lastFine);
        lastFine = nullptr;
        lastFinePath.clear();
    }
    // The sweep runs only every kSweepFrames frames. For example, at frame 600 an image last drawn
    // at frame 290 is idle for 310 > 300 frames and its fine textures go.
    if (frames % kSweepFrames != 0) {
        return;
    }
    for (auto &[handle, image] : images) {
        if (image.fine.scale != 0 && frames - image.fine.lastDrawn > kIdleFrames) {
            Drop(image.fine);
        }
    }
}

void ImageStore::RetryFinerFiles() {
    bool changed = false;
    for (auto &[handle, image] : images) {
        // Only textures drawn from a coarser file than the scale asks for are dropped, so they
        // look for their own file on their next draw.
        if (image.fine.scale > 1 && image.fine.fromScale < image.fine.scale) {
            Drop(image.fine);
            changed = true;
        }
    }
    // With no pixels kept, the cached path recorded a missing file; clearing it makes FinePixels
    // read that file again.
    if (!lastFine) {
        lastFinePath.clear(); // it was found missing
    }
    if (changed) {
        ++generation;
    }
}

} // namespace mirelock
