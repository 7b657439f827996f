#pragma once
// MovieClip: plays a Movie on its object. Each item of the movie becomes a child object
// (sprite renderers, or a world-space bitmap text) under a "movie" child that stays centred
// on the view (GfxView) and scaled to its height; a fill of the movie's back colour covers
// the view's whole width. Once played, the clip shows one frame per frame update, from 0
// up to the movie's length, and then holds the last frame.

#include <memory>
#include <string>
#include <vector>

#include "gfx/movie.h"
#include "platform/behaviour.h"

class SpriteRenderer;
class SpriteText;

class MovieClip : public Behaviour {
public:
    static constexpr const char* KIND = "MovieClip";
    const char* KindName() const override { return KIND; }

    // Reads "Movies/NAME.movie" (its errors logged) and builds its objects; a movie that
    // cannot be read leaves the clip failed.
    void Load(const std::string& name);
    // Plays a movie already read; null makes the clip failed.
    void SetMovie(std::shared_ptr<const Movie> movie);

    bool Loaded() const { return movie != nullptr; }
    bool Failed() const { return failed; }  // asked to load and nothing could be read
    int FrameCount() const { return movie ? movie->length : 0; }
    // Starts at frame 0, which this frame update shows.
    void Play();
    bool Playing() const { return playing; }
    // The frame shown: -1 before Play, at most FrameCount.
    int CurrentFrame() const { return current; }
    // Shows frame (clamped to 0..FrameCount) now and plays on from it.
    void Seek(int frame);
    const Movie* GetMovie() const { return movie.get(); }
    // The text item of that name shows text in place of the movie's own; false when the
    // movie has no such text item.
    bool SetText(const std::string& itemName, const std::string& text);

    void Update() override;

private:
    struct Drawn {
        SceneObject* object = nullptr;
        std::vector<SpriteRenderer*> renderers;
        SpriteText* text = nullptr;
        float textAlpha = -1;  // the alpha the text was last laid out with
    };
    void Build();
    void Show(int frame);
    void FitToView();

    std::shared_ptr<const Movie> movie;
    bool failed = false;
    bool playing = false;
    bool fresh = false;  // Play or Seek came this update: show that frame, do not advance
    int current = -1;
    SceneObject* root = nullptr;
    SpriteRenderer* backFill = nullptr;
    std::vector<Drawn> drawn;  // one per movie item
};
