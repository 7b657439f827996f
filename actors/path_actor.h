#pragma once
// PathActor: an actor that travels along a chain of grid cells stored with its chunk (the
// chunk's path table, at the actor's cell). Its place on the path comes from the game's
// frame count alone, so a follower that scrolls into view is where it would have been had
// it moved all along, and all followers move in step. Without a path it stands still.
// Bat, Walker, Saw and Gem are built on it.

#include <string>
#include <vector>

#include "actors/actor.h"
#include "world/pos.h"

struct Sprite;

class PathActor : public Actor {
public:
    static constexpr int FRAMES = 8;         // frames per step from one node to the next
    static constexpr float STEP = 0.125f;    // node fraction per frame, 1 / FRAMES

    PathActor(TileContext* map, const TileDef& def);
    // Joins the map's actor list, reads the path and takes its place at the frame count.
    void Built() override;

    // Places the follower at t, between node floor(t) and the next, and faces the way it
    // moves horizontally (vertical moves keep the facing).
    void SetPosition();
    // One step along the path (nothing without a path).
    void Main() override;
    // Back on its path after a game reset, with the respawn effects.
    void Reset() override;
    // Draws the path with sprites that stay where they are when the follower moves.
    void AddPathDots();

    // How a path sprite is turned (the catalogue's shared transforms).
    enum class Turn { NONE, RIGHT, LEFT, DOWN };
    enum class Piece { END, LINE, CORNER };
    struct PathPiece {
        Piece piece;
        Turn turn;
    };
    // The piece for node p between its neighbours pp and np (rows grow downwards).
    static PathPiece GetPathSprite(Pos pp, Pos p, Pos np);
    // t for a frame count on a path of length nodes (0 without a path).
    static float PathT(int frameCount, float length);

    std::vector<Pos> nodes;  // relative to the follower's own cell
    float length = 0;        // the number of nodes; 0 without a path
    float t = 0;             // nodes: the integer part the node just left, the fraction the way on

protected:
    // The game's frame count (0 without a game).
    int FrameCount() const;
    // The point of a node: the follower's cell centre moved by the node's cells.
    Vec3 NodePoint(Pos node) const;
    // The world's name and the facing's, for scene names ("idle" + "A" + "Left").
    std::string SceneName(const char* prefix) const;

private:
    void ReadPath();
    void AddPathSprite(Pos cell, Piece piece, Turn turn);
};
