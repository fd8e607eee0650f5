// Every picture the generator writes: its path under the build tree, its size, its grid of clips and
// frames, foot lines and cut margins. The export, the conformance test and the contact sheet all read it.
// Header only, with no dependencies beyond the standard library, so tests can include it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace wendleby::assetgen {

// A group is not one unbroken run of kAssets: the sized icon copies stand between the medal frames
// and the cursor, so code that wants one group has to filter the whole table.
enum class Group : uint8_t { Animal, Partner, Tool, Icon, Ui, Vfx, Scenery };

// What the game does to a picture before showing it (the contact sheet shows it the same way).
enum class Look : uint8_t { Plain, DogCoat, Additive };

// One strip of frames: frame i sits at (x + (i mod per_row) * w, y + (i / per_row) * h).
struct ClipSpec {
    // Identifies a strip only together with the picture's path, since names such as walk_up and
    // icon recur across pictures. kBlankTails refers to a clip by this text, so a rename here has
    // to be repeated there.
    std::string_view name;
    // Position of frame 0 and size of one cell, in sheet pixels. The origin need not be 0: the
    // dog's strips begin at x 320, and five frames of 64 end at 320 + 320 = 640, the sheet's
    // width.
    int x = 0, y = 0, w = 0, h = 0;
    // The count may leave the last row partly unused: 36 frames at 7 per row take 6 rows, which is
    // 42 cells.
    int frames = 1;
    // Divides the frame number, so it must be at least 1. With 7 per row and cells of 112 x 92,
    // frame 10 is in column 3 of row 1 and starts at (336, 92) from the clip's origin.
    int per_row = 1;
    // Counted from the top of the cell, not of the sheet: the rabbit's walk_left starts at y 72
    // with foot 50, which is row 122 of the sheet. A value equal to h means the drawing stands on
    // the cell's bottom edge.
    int foot = -1;     // sheet row of the feet (the bottom edge of the lowest drawn row); -1: none
    // Held per clip because strips of one sheet can differ: the effect atlas is declared with 2,
    // yet its HIT row uses 6. The cell need not be a whole multiple; 128 at 3 gives 42 art pixels
    // with 2 sheet pixels left over.
    int art_px = 1;    // n: one art pixel is n x n sheet pixels
    // Needed where the cell times the scale is not the wanted size. The wide planes fix the width
    // at 540 and keep the proportions: 200 * 540 / 784 gives the height 137.8.
    float show_w = 0;  // size on the contact sheet, in stage pixels (0: the cell times the scale)
    float show_h = 0;
    // White is the neutral default, because multiplying by it changes nothing. This tint belongs
    // to one strip; the one in AssetSpec covers the whole picture.
    uint32_t tint = 0xffffff;  // colour the game usually multiplies the clip by
    // Comes last, so with positional values an entry that sets it must first spell out show_w,
    // show_h and tint, as the tile atlases do with 0, 0, 0xffffff.
    bool still = false;        // a held pose: consecutive frames may be identical
};

// One picture file. The entries fill it by position, so a new field is safest at the end: inserted
// in the middle, it would shift the values of the long entries.
struct AssetSpec {
    // Also the key by which kMeantSpecks, kMeantGreen and kBlankTails point at a picture, so the
    // text has to agree with those tables character for character.
    std::string_view path;  // relative to the build directory
    Group group = Group::Icon;
    // Size of the whole sheet, which has to hold every clip. The tabby partner's 5 frames of 36
    // and 12 rows of 34 give its 180 x 408.
    int width = 0, height = 0;
    int art_px = 1;
    // A view, not a copy. It refers to a constexpr array with static storage, so it stays valid
    // for the whole run, and several entries can share one array.
    std::span<const ClipSpec> clips;
    // Applies to sheet pixels, so an art pixel shows at art_px * scale. The chicken has 2 * 0.7 *
    // 0.81 = 1.13 and the sheep 3 * 0.5 * 0.81 = 1.22: a coarser art pixel makes up for a smaller
    // scale.
    double scale = 1.0;        // in-game display factor (sprite scale x workday zoom 0.81 on the field)
    // Under multiplication a white pixel takes on the tint itself and a black one stays black, so
    // light areas of the drawing show it most.
    uint32_t tint = 0xffffff;  // the species' self tint, multiplied over every frame
    // Two entries depart from Plain: the dog's sheet uses DogCoat and the iris sparkle uses
    // Additive.
    Look look = Look::Plain;
    // Margins in sheet pixels; what they leave is the middle piece. The ribbon's 16, 4, 16, 4 on
    // 64 x 24 leaves 32 x 16. Opposite margins must add up to less than the side they cut.
    std::array<int, 4> cut{};   // nine-patch cut margins left, top, right, bottom (all 0: not a nine-patch)
    // Separate from the cut, because the two can differ: the modal panel cuts at 9 but keeps its
    // frame within 8, and the ribbon has cuts with a border of 0.
    int border = 0;             // the frame's drawing must stay inside this margin
    // The region may reach the frame's edge but not pass it: the lasso's 1, 2, 22, 22 covers rows
    // 2 to 23 of a frame 24 high.
    std::array<int, 4> icon{};  // tool icon region x, y, w, h within frame 0 (w 0: none)
    // An index into clips, so reordering a clip array changes the portrait without any error. In
    // the four-facing arrays 2 is the down row; the rabbit uses 6, idle_down, because its walk
    // strips come first.
    int portrait_clip = -1;     // clip whose first frame is the guidebook portrait (-1: none)
};

// The same zoom written twice, as a whole percentage and as a factor. Neither is computed from the
// other, so both have to change together.
constexpr int kWorkdayZoomPercent = 81;
constexpr double kWorkdayZoom = 0.81;

namespace table {

// Four rows by facing (up, left, down, right), four frames from the left edge.
#define WENDLEBY_FACING_ROWS(action, cell, n, fu, fl, fd, fr)                    \
    {                                                                            \
        {#action "_up", 0, 0 * (cell), (cell), (cell), 4, 4, (fu), (n)},         \
            {#action "_left", 0, 1 * (cell), (cell), (cell), 4, 4, (fl), (n)},   \
            {#action "_down", 0, 2 * (cell), (cell), (cell), 4, 4, (fd), (n)}, { \
#action "_right", 0, 3 * (cell), (cell), (cell), 4, 4, (fr), (n)     \
        }                                                                        \
    }

// The macro turns the action into names and the row number into y: walk_up at 0 with foot 29,
// walk_left at 32 with foot 30, walk_down at 64 with foot 31 and walk_right at 96 with foot 30.
// Four rows and four frames of 32 make the 128 x 128 sheet.
inline constexpr ClipSpec kChickenWalk[] = WENDLEBY_FACING_ROWS(walk, 32, 2, 29, 30, 31, 30);
// Uses the walk strip's cell and foot rows, so a change from walking to eating leaves the ground
// line where it was. The other four-facing species pair their strips the same way.
inline constexpr ClipSpec kChickenEat[] = WENDLEBY_FACING_ROWS(eat, 32, 2, 29, 30, 31, 30);
// Four cells of 128 each way make a 512 x 512 sheet. The foot rows are sheet pixels and need not
// be multiples of the art pixel: 89 is 29 * 3 + 2.
inline constexpr ClipSpec kSheepWalk[] = WENDLEBY_FACING_ROWS(walk, 128, 3, 89, 83, 89, 83);
inline constexpr ClipSpec kSheepEat[] = WENDLEBY_FACING_ROWS(eat, 128, 3, 89, 83, 89, 83);
// The foot row moves with the facing: 112 up, 104 down, 89 to the sides. Aligned by the cell
// instead of the foot, the cow would shift by up to 23 sheet pixels when it turns.
inline constexpr ClipSpec kCowWalk[] = WENDLEBY_FACING_ROWS(walk, 128, 3, 112, 89, 104, 89);
inline constexpr ClipSpec kCowEat[] = WENDLEBY_FACING_ROWS(eat, 128, 3, 112, 89, 104, 89);
// Left and right share foot row 84, while up and down differ by one, 91 and 92. Such small steps
// matter too, since the foot row is what ties a drawing to the ground.
inline constexpr ClipSpec kPigWalk[] = WENDLEBY_FACING_ROWS(walk, 128, 3, 91, 84, 92, 84);
inline constexpr ClipSpec kPigEat[] = WENDLEBY_FACING_ROWS(eat, 128, 3, 91, 84, 92, 84);
// The foot rows 94, 92, 93 and 92 lie close together, so turning barely moves the ground line
// within the cell.
inline constexpr ClipSpec kLlamaWalk[] = WENDLEBY_FACING_ROWS(walk, 128, 3, 94, 92, 93, 92);
inline constexpr ClipSpec kLlamaEat[] = WENDLEBY_FACING_ROWS(eat, 128, 3, 94, 92, 93, 92);
// The down row's foot at 127 leaves a single free row in the 128 cell, so the drawing cannot grow
// downwards there. Only tier 3 uses this array: 2 * 0.66 * 0.81 shows an art pixel at 1.07,
// against 3 * 0.54 * 0.81 = 1.31 for tier 1.
inline constexpr ClipSpec kLeaderWalk[] = WENDLEBY_FACING_ROWS(walk, 128, 2, 107, 94, 127, 94);
// Tiers 1 and 2 show at a smaller scale, so their art pixel is coarser.
inline constexpr ClipSpec kCoarseLeaderWalk[] = WENDLEBY_FACING_ROWS(walk, 128, 3, 107, 94, 127, 94);
#undef WENDLEBY_FACING_ROWS

// The goose's sheets hold one row of side frames, drawn facing right; the game mirrors them for left. It has
// no up or down rows: a goose walking up or down the field keeps its last side facing and waddles on in
// profile, so its silhouette (long neck, orange bill, tail tip) reads as a goose in every direction.
inline constexpr ClipSpec kGooseWalk[] = {{"walk", 0, 0, 64, 64, 4, 4, 32, 2}};
// Two frames only, so this sheet is 128 wide where the other goose sheets are 256. It holds the
// goose's portrait as clip 0, the sole clip of the picture.
inline constexpr ClipSpec kGooseIdle[] = {{"idle", 0, 0, 64, 64, 2, 2, 32, 2}};
// Foot row 32 is halfway down the 64-pixel cell, the same as in the other goose strips, so the
// gaits can replace one another without moving the ground line.
inline constexpr ClipSpec kGooseRun[] = {{"run", 0, 0, 64, 64, 4, 4, 32, 2}};
// Kept in a picture of its own like the other goose strips, which is why it starts at 0, 0 and not
// below them.
inline constexpr ClipSpec kGooseFlap[] = {{"flap", 0, 0, 64, 64, 4, 4, 32, 2}};

// Eight strips of 72 rows fill the sheet's height of 576, and four frames fill its width of 288.
// The foot is 51 for both up strips and 50 for the rest. The walk block comes first, so an idle
// strip's index is its facing plus 4, which makes idle_down number 6.
inline constexpr ClipSpec kRabbit[] = {
    {"walk_up", 0, 0, 72, 72, 4, 4, 51, 2},     {"walk_left", 0, 72, 72, 72, 4, 4, 50, 2},
    {"walk_down", 0, 144, 72, 72, 4, 4, 50, 2}, {"walk_right", 0, 216, 72, 72, 4, 4, 50, 2},
    {"idle_up", 0, 288, 72, 72, 4, 4, 51, 2},   {"idle_left", 0, 360, 72, 72, 4, 4, 50, 2},
    {"idle_down", 0, 432, 72, 72, 4, 4, 50, 2}, {"idle_right", 0, 504, 72, 72, 4, 4, 50, 2},
};

// The dog's strips all start at x 320; the game darkens its grey coat and keeps the cream markings.
inline constexpr ClipSpec kDog[] = {
    {"rest", 320, 0, 64, 32, 4, 4, 32, 3},
    {"look", 320, 56, 64, 40, 4, 4, 40, 3},
    {"walk", 320, 96, 64, 32, 5, 5, 32, 3},
    {"run", 320, 128, 64, 32, 5, 5, 32, 3},
};

// Title backdrop cat: rows right 0, up 1, down 2, left 3; walk 3 frames, idle is the middle one.
inline constexpr ClipSpec kCat[] = {
    {"walk_right", 0, 0, 32, 32, 3, 3, 31, 2},
    {"walk_up", 0, 32, 32, 32, 3, 3, 31, 2},
    {"walk_down", 0, 64, 32, 32, 3, 3, 31, 2},
    {"walk_left", 0, 96, 32, 32, 3, 3, 31, 2},
};

// The strip's index is written into y as a factor of 34 and follows action * 4 + facing, with
// actions idle, walk, pounce and facings up, left, down, right. For pounce_down that is 2 * 4 + 2
// = 10, so y is 340. Moving a strip means changing its factor as well as its place.
inline constexpr ClipSpec kTabby[] = {
    {"idle_up", 0, 0 * 34, 36, 34, 5, 5, 31, 2},      {"idle_left", 0, 1 * 34, 36, 34, 5, 5, 31, 2},
    {"idle_down", 0, 2 * 34, 36, 34, 5, 5, 31, 2},    {"idle_right", 0, 3 * 34, 36, 34, 5, 5, 31, 2},
    {"walk_up", 0, 4 * 34, 36, 34, 5, 5, 31, 2},      {"walk_left", 0, 5 * 34, 36, 34, 5, 5, 31, 2},
    {"walk_down", 0, 6 * 34, 36, 34, 5, 5, 31, 2},    {"walk_right", 0, 7 * 34, 36, 34, 5, 5, 31, 2},
    {"pounce_up", 0, 8 * 34, 36, 34, 5, 5, 31, 2},    {"pounce_left", 0, 9 * 34, 36, 34, 5, 5, 31, 2},
    {"pounce_down", 0, 10 * 34, 36, 34, 5, 5, 31, 2}, {"pounce_right", 0, 11 * 34, 36, 34, 5, 5, 31, 2},
};

// Bird: rows left 0, up 1, down 2, right 3; it hovers, so no foot line.
inline constexpr ClipSpec kBird[] = {
    {"fly_left", 0, 0, 32, 32, 3, 3, -1, 2},
    {"fly_up", 0, 32, 32, 32, 3, 3, -1, 2},
    {"fly_down", 0, 64, 32, 32, 3, 3, -1, 2},
    {"fly_right", 0, 96, 32, 32, 3, 3, -1, 2},
};

// One array serves the four tool sheets, each 4 * 24 = 96 wide. The frames differ by meaning, not
// by time: they follow the order rest, light strike, wind-up, heavy strike given in the asset
// table, and the icon region is cut from frame 0.
inline constexpr ClipSpec kTool[] = {{"strip", 0, 0, 24, 24, 4, 4, -1, 1}};
// Shared by all the 16-pixel icons, whose files differ only in path. A change here reaches every
// one of them, so an icon with a different cell needs an array of its own.
inline constexpr ClipSpec kIcon16[] = {{"icon", 0, 0, 16, 16, 1, 1, -1, 1}};
// The smaller sizes have files of their own, not a scale below 1, so one art pixel stays one sheet
// pixel at each size.
inline constexpr ClipSpec kIcon14[] = {{"icon", 0, 0, 14, 14, 1, 1, -1, 1}};
inline constexpr ClipSpec kIcon13[] = {{"icon", 0, 0, 13, 13, 1, 1, -1, 1}};
inline constexpr ClipSpec kIcon12[] = {{"icon", 0, 0, 12, 12, 1, 1, -1, 1}};
// Used by a single file, the small gift box.
inline constexpr ClipSpec kIcon9[] = {{"icon", 0, 0, 9, 9, 1, 1, -1, 1}};

// The effect atlas: one clip of eight 64-px frames per row, in the game's row order.
#define WENDLEBY_FX(row, name, n, sw, sh, tint) \
    { name, 0, (row)*64, 64, 64, 8, 8, -1, (n), (sw), (sh), (tint) }
// 38 rows of 64 give the sheet's height of 2432, and eight frames its width of 512. The first
// number is the row, so HIT at row 4 starts at y 256; it has to match the position the game
// expects. The last numbers are the shown size and the tint: HAND appears at 57 x 57, where the
// cell times the scale would give only 51.84.
inline constexpr ClipSpec kFxAtlas[] = {
    WENDLEBY_FX(0, "HAND", 2, 57, 57, 0xffffff),
    WENDLEBY_FX(1, "LASSO", 2, 57, 57, 0xffffff),
    WENDLEBY_FX(2, "SHEARS", 2, 57, 57, 0xffffff),
    WENDLEBY_FX(3, "GLOVES", 2, 57, 57, 0xffffff),
    WENDLEBY_FX(4, "HIT", 6, 11, 11, 0xffffff),
    WENDLEBY_FX(5, "CRIT", 4, 19, 19, 0xffffff),
    WENDLEBY_FX(6, "FINISH", 4, 19, 19, 0xffffff),
    WENDLEBY_FX(7, "ARC", 4, 48, 17, 0xffffff),
    WENDLEBY_FX(8, "DOG", 4, 21, 21, 0xffd599),
    WENDLEBY_FX(9, "CAT", 4, 21, 21, 0xffb5c2),
    WENDLEBY_FX(10, "BIRD", 4, 48, 16, 0x9ee8ff),
    WENDLEBY_FX(11, "BIRD_SPLASH", 5, 18, 18, 0x9ee8ff),
    WENDLEBY_FX(12, "BOX", 2, 36, 36, 0xffe9ba),
    WENDLEBY_FX(13, "METEOR_TAIL", 4, 29, 37, 0xffffff),
    WENDLEBY_FX(14, "METEOR_IMPACT", 2, 57, 57, 0xffbe5c),
    WENDLEBY_FX(15, "FIREWORK", 2, 57, 57, 0xffbe78),
    WENDLEBY_FX(16, "SOUND_WAVE", 2, 57, 57, 0x7ef2d4),
    WENDLEBY_FX(17, "RESONANCE", 2, 57, 57, 0xd4b8ff),
    WENDLEBY_FX(18, "LURE", 2, 55, 45, 0xffffff),
    WENDLEBY_FX(19, "FEVER", 2, 126, 94, 0xffffff),
    WENDLEBY_FX(20, "GLINT", 9, 16, 16, 0xffffff),
    WENDLEBY_FX(21, "PETAL", 8, 9, 9, 0xffc7d9),
    WENDLEBY_FX(22, "FIREFLY", 10, 7, 7, 0xffeb7a),
    WENDLEBY_FX(23, "LEAF", 8, 10, 9, 0xee8a3c),
    WENDLEBY_FX(24, "SNOW", 10, 7, 7, 0xe8f6ff),
    WENDLEBY_FX(25, "DUST", 8, 8, 8, 0xf2eedd),
    WENDLEBY_FX(26, "PAW", 8, 8, 8, 0x6d7552),
    WENDLEBY_FX(27, "FEATHER", 8, 8, 8, 0xfffef7),
    WENDLEBY_FX(28, "MUD", 8, 8, 8, 0xa5713d),
    WENDLEBY_FX(29, "PAPER", 10, 7, 7, 0xff7e70),
    WENDLEBY_FX(30, "SLEEP", 4, 17, 17, 0xffffff),
    WENDLEBY_FX(31, "TIME_ORB", 7, 10, 10, 0xffffff),
    WENDLEBY_FX(32, "SMOKE_PUFF", 8, 20, 20, 0xfaf7f0),
    WENDLEBY_FX(33, "WATER_RIPPLE", 8, 23, 8, 0xe0faff),
    WENDLEBY_FX(34, "CLOUD_WISP", 2, 97, 49, 0x0f2419),
    WENDLEBY_FX(35, "LANTERN_GLOW", 7, 19, 19, 0xffd66b),
    WENDLEBY_FX(36, "NODE_UPGRADE", 2, 40, 40, 0xd1ffdb),
    WENDLEBY_FX(37, "SEAL_BREAK", 2, 60, 60, 0xffffff),
};
#undef WENDLEBY_FX

// Seven cells of 112 make the width of 784, and six rows of 92 the height of 552, with the last 6
// cells unused. The shown size 38 x 31 is the cell times the entry's 0.34, rounded. Frames from 10
// on are blank, as kBlankTails records.
inline constexpr ClipSpec kBootDust[] = {{"poof", 0, 0, 112, 92, 36, 7, -1, 5, 38, 31, 0xfff7db}};
// 32 frames at 7 per row need 5 rows, so the height is 5 * 108 = 540 and three cells stay unused.
// The shown size is the cell times 1.65: 184.8 and 178.2, rounded to 185 and 178.
inline constexpr ClipSpec kIrisSparkle[] = {{"burst", 0, 0, 112, 108, 32, 7, -1, 4, 185, 178, 0xfffae0}};
// No shown size is given, so the contact sheet takes the cell times the scale: 20 * 0.81 = 16.2 by
// 24 * 0.81 = 19.44.
inline constexpr ClipSpec kScarecrow[] = {{"scarecrow", 0, 0, 20, 24, 1, 1, -1, 2}};
inline constexpr ClipSpec kHoney[] = {{"honey", 0, 0, 24, 24, 1, 1, -1, 2}};

// Shared by the two small panels and the two buttons. Their cut of 4 on every side leaves a middle
// piece of 16 x 16.
inline constexpr ClipSpec kPanel24[] = {{"face", 0, 0, 24, 24, 1, 1, -1, 1}};
// The cut of 9 on a 48-pixel side leaves 30 for the middle piece. The frame's drawing stays within
// 8, so the ninth row and column already belong to the plain face.
inline constexpr ClipSpec kModal[] = {{"panel", 0, 0, 48, 48, 1, 1, -1, 1}};
// The side cuts of 16 are wider than the 4 above and below, so the ribbon's ends stay whole when
// its middle is stretched.
inline constexpr ClipSpec kBanner[] = {{"ribbon", 0, 0, 64, 24, 1, 1, -1, 1}};
// Serves both the lit and the unlit gem, which therefore keep the same 9 x 9 size and can swap in
// place.
inline constexpr ClipSpec kGem[] = {{"gem", 0, 0, 9, 9, 1, 1, -1, 1}};
inline constexpr ClipSpec kMedal[] = {{"frame", 0, 0, 20, 20, 1, 1, -1, 1}};
// A smaller frame of its own, drawn at one sheet pixel per art pixel like the 20-pixel one, not
// scaled down from it.
inline constexpr ClipSpec kMedal18[] = {{"frame", 0, 0, 18, 18, 1, 1, -1, 1}};
// With 2 sheet pixels per art pixel, the 32 x 32 cell is a drawing of 16 x 16 art pixels.
inline constexpr ClipSpec kCursor[] = {{"cursor", 0, 0, 32, 32, 1, 1, -1, 2}};

// The landscape: tile atlases, fence, buildings, plants, props, planes and the road folk, in table order.
// clang-format off
// The tile atlases' frames are tiles, not a motion: plain cells repeat (still).
inline constexpr ClipSpec kScenery0[] = {{"tiles", 0, 0, 32, 32, 18, 6, -1, 4, 0, 0, 0xffffff, true}};
// The three tile atlases differ in layout as well as in count. This one has 6 tiles, 2 per row,
// for 64 x 96; the grass has 18 at 6 per row for 192 x 96. The row length decides which cell a
// tile number means, so it cannot change without redrawing the sheet.
inline constexpr ClipSpec kScenery1[] = {{"tiles", 0, 0, 32, 32, 6, 2, -1, 4, 0, 0, 0xffffff, true}};
// 16 tiles at 8 per row make 256 x 64. Tile 9 is thus column 1 of row 1, at (32, 32).
inline constexpr ClipSpec kScenery2[] = {{"tiles", 0, 0, 32, 32, 16, 8, -1, 4, 0, 0, 0xffffff, true}};
// The number in the name is the picture's place in the scenery part of kAssets, and each of these
// arrays serves one entry there. The four fence rails hold equal values yet stay separate, so one
// can change alone.
inline constexpr ClipSpec kScenery3[] = {{"picture", 0, 0, 80, 20, 1, 1, 20, 5}};
inline constexpr ClipSpec kScenery4[] = {{"picture", 0, 0, 80, 20, 1, 1, 20, 5}};
inline constexpr ClipSpec kScenery5[] = {{"picture", 0, 0, 80, 20, 1, 1, 20, 5}};
inline constexpr ClipSpec kScenery6[] = {{"picture", 0, 0, 80, 20, 1, 1, 20, 5}};
inline constexpr ClipSpec kScenery7[] = {{"picture", 0, 0, 10, 30, 1, 1, 30, 5}};
inline constexpr ClipSpec kScenery8[] = {{"picture", 0, 0, 16, 28, 1, 1, 28, 5}};
inline constexpr ClipSpec kScenery9[] = {{"picture", 0, 0, 38, 28, 1, 1, 28, 5}};
// For standing pictures like this one the foot row equals the height, so the picture rests on its
// bottom edge. At 0.31 * 0.81 the cottage shows at about 31 x 28 stage pixels, and each art pixel
// at almost exactly 1.
inline constexpr ClipSpec kScenery10[] = {{"picture", 0, 0, 124, 112, 1, 1, 112, 4}};
// The height is not a whole number of art pixels: 136 is 27 * 5 + 1, which leaves one sheet pixel
// over.
inline constexpr ClipSpec kScenery11[] = {{"picture", 0, 0, 160, 136, 1, 1, 136, 5}};
inline constexpr ClipSpec kScenery12[] = {{"picture", 0, 0, 60, 66, 1, 1, 66, 5}};
inline constexpr ClipSpec kScenery13[] = {{"picture", 0, 0, 66, 72, 1, 1, 72, 4}};
// At 0.6 the large oak shows 84 * 0.6 * 0.81 = 40.8 stage pixels tall, against 72 * 0.55 * 0.81 =
// 32.1 for the medium one, so the scale widens the gap between the two trees.
inline constexpr ClipSpec kScenery14[] = {{"picture", 0, 0, 72, 84, 1, 1, 84, 4}};
inline constexpr ClipSpec kScenery15[] = {{"picture", 0, 0, 66, 84, 1, 1, 84, 4}};
inline constexpr ClipSpec kScenery16[] = {{"picture", 0, 0, 36, 60, 1, 1, 60, 4}};
inline constexpr ClipSpec kScenery17[] = {{"picture", 0, 0, 60, 75, 1, 1, 75, 4}};
inline constexpr ClipSpec kScenery18[] = {{"picture", 0, 0, 48, 39, 1, 1, 39, 4}};
inline constexpr ClipSpec kScenery19[] = {{"picture", 0, 0, 48, 36, 1, 1, 36, 4}};
inline constexpr ClipSpec kScenery20[] = {{"picture", 0, 0, 48, 36, 1, 1, 36, 4}};
inline constexpr ClipSpec kScenery21[] = {{"picture", 0, 0, 48, 36, 1, 1, 36, 4}};
inline constexpr ClipSpec kScenery22[] = {{"picture", 0, 0, 36, 30, 1, 1, 30, 4}};
// The tufts combine an art pixel of 5 with a scale of 0.3, and the flowers next to them 4 with
// 0.4. On screen that is 1.22 against 1.30, so the two keep a similar grain.
inline constexpr ClipSpec kScenery23[] = {{"picture", 0, 0, 40, 24, 1, 1, 24, 5}};
inline constexpr ClipSpec kScenery24[] = {{"picture", 0, 0, 42, 24, 1, 1, 24, 4}};
inline constexpr ClipSpec kScenery25[] = {{"picture", 0, 0, 48, 24, 1, 1, 24, 4}};
inline constexpr ClipSpec kScenery26[] = {{"picture", 0, 0, 24, 18, 1, 1, 18, 4}};
inline constexpr ClipSpec kScenery27[] = {{"picture", 0, 0, 18, 12, 1, 1, 12, 4}};
inline constexpr ClipSpec kScenery28[] = {{"picture", 0, 0, 136, 112, 1, 1, 112, 5}};
inline constexpr ClipSpec kScenery29[] = {{"picture", 0, 0, 128, 120, 1, 1, 120, 5}};
inline constexpr ClipSpec kScenery30[] = {{"picture", 0, 0, 96, 88, 1, 1, 88, 5}};
inline constexpr ClipSpec kScenery31[] = {{"picture", 0, 0, 96, 120, 1, 1, 120, 5}};
inline constexpr ClipSpec kScenery32[] = {{"picture", 0, 0, 128, 104, 1, 1, 104, 5}};
inline constexpr ClipSpec kScenery33[] = {{"picture", 0, 0, 88, 104, 1, 1, 104, 5}};
// Unlike its neighbours this shed uses an art pixel of 3 and a scale of 0.55, which shows one art
// pixel at 1.34. The two values belong together: changing only one makes its grain stand out among
// the other buildings.
inline constexpr ClipSpec kScenery34[] = {{"picture", 0, 0, 80, 64, 1, 1, 64, 3}};
inline constexpr ClipSpec kScenery35[] = {{"picture", 0, 0, 144, 128, 1, 1, 128, 5}};
inline constexpr ClipSpec kScenery36[] = {{"picture", 0, 0, 160, 136, 1, 1, 136, 5}};
inline constexpr ClipSpec kScenery37[] = {{"picture", 0, 0, 128, 96, 1, 1, 96, 5}};
inline constexpr ClipSpec kScenery38[] = {{"picture", 0, 0, 128, 96, 1, 1, 96, 5}};
inline constexpr ClipSpec kScenery39[] = {{"picture", 0, 0, 120, 165, 1, 1, 165, 6}};
// No foot line, because the blades do not stand on the ground. Among the landscape's plain
// pictures, only this one and the leaves go without.
inline constexpr ClipSpec kScenery40[] = {{"picture", 0, 0, 144, 144, 1, 1, -1, 7}};
inline constexpr ClipSpec kScenery41[] = {{"picture", 0, 0, 176, 112, 1, 1, 112, 5}};
inline constexpr ClipSpec kScenery42[] = {{"picture", 0, 0, 160, 120, 1, 1, 120, 4}};
inline constexpr ClipSpec kScenery43[] = {{"picture", 0, 0, 60, 150, 1, 1, 150, 7}};
inline constexpr ClipSpec kScenery44[] = {{"picture", 0, 0, 120, 36, 1, 1, 36, 4}};
inline constexpr ClipSpec kScenery45[] = {{"picture", 0, 0, 24, 30, 1, 1, 30, 4}};
inline constexpr ClipSpec kScenery46[] = {{"picture", 0, 0, 48, 36, 1, 1, 36, 4}};
inline constexpr ClipSpec kScenery47[] = {{"picture", 0, 0, 60, 42, 1, 1, 42, 4}};
inline constexpr ClipSpec kScenery48[] = {{"picture", 0, 0, 36, 48, 1, 1, 48, 4}};
inline constexpr ClipSpec kScenery49[] = {{"picture", 0, 0, 64, 84, 1, 1, 84, 5}};
inline constexpr ClipSpec kScenery50[] = {{"picture", 0, 0, 48, 30, 1, 1, 30, 4}};
inline constexpr ClipSpec kScenery51[] = {{"picture", 0, 0, 54, 48, 1, 1, 48, 4}};
inline constexpr ClipSpec kScenery52[] = {{"picture", 0, 0, 60, 36, 1, 1, 36, 4}};
inline constexpr ClipSpec kScenery53[] = {{"picture", 0, 0, 72, 54, 1, 1, 54, 4}};
inline constexpr ClipSpec kScenery54[] = {{"picture", 0, 0, 160, 150, 1, 1, 150, 6}};
// The coarsest art pixel in the landscape, 8, goes with one of its smallest scales, 0.18. The
// drawing has just 18 whole art pixels across, since 150 is 18 * 8 + 6.
inline constexpr ClipSpec kScenery55[] = {{"picture", 0, 0, 150, 108, 1, 1, 108, 8}};
inline constexpr ClipSpec kScenery56[] = {{"picture", 0, 0, 144, 120, 1, 1, 120, 7}};
inline constexpr ClipSpec kScenery57[] = {{"picture", 0, 0, 140, 84, 1, 1, 84, 8}};
// Planes are laid out as a whole, so they have no foot row. The shown width of 540 replaces the
// 784 * 0.81 = 635 that the scale would give, and the height follows in proportion.
inline constexpr ClipSpec kScenery58[] = {{"plane", 0, 0, 784, 200, 1, 1, -1, 2, 540.0f, 137.8f}};
inline constexpr ClipSpec kScenery59[] = {{"plane", 0, 0, 784, 200, 1, 1, -1, 2, 540.0f, 137.8f}};
inline constexpr ClipSpec kScenery60[] = {{"plane", 0, 0, 784, 200, 1, 1, -1, 2, 540.0f, 137.8f}};
inline constexpr ClipSpec kScenery61[] = {{"plane", 0, 0, 784, 200, 1, 1, -1, 2, 540.0f, 137.8f}};
// As wide as the path planes but only 48 high, so the same reduction gives 48 * 540 / 784 = 33.1.
inline constexpr ClipSpec kScenery62[] = {{"plane", 0, 0, 784, 48, 1, 1, -1, 2, 540.0f, 33.1f}};
// Here the shown size is simply the cell times 0.81: 152 gives 123.1 and 160 gives 129.6. It has
// to be updated by hand if the cell or the zoom changes.
inline constexpr ClipSpec kScenery63[] = {{"plane", 0, 0, 152, 160, 1, 1, -1, 2, 123.1f, 129.6f}};
// Only 5 x 4 art pixels, since 10 and 8 are divided by 2.
inline constexpr ClipSpec kScenery64[] = {{"picture", 0, 0, 10, 8, 1, 1, -1, 2}};
// Each direction has its own row of four steps, so the west row is drawn and not mirrored from the
// east one. Two rows of 24 and four frames of 20 make the 80 x 48 sheet.
inline constexpr ClipSpec kScenery65[] = {{"east", 0, 0, 20, 24, 4, 4, 24, 2}, {"west", 0, 24, 20, 24, 4, 4, 24, 2}};
inline constexpr ClipSpec kScenery66[] = {{"east", 0, 0, 20, 24, 4, 4, 24, 2}, {"west", 0, 24, 20, 24, 4, 4, 24, 2}};
inline constexpr ClipSpec kScenery67[] = {{"east", 0, 0, 20, 24, 4, 4, 24, 2}, {"west", 0, 24, 20, 24, 4, 4, 24, 2}};
// A single row, so the sheet is half as high as the walking figures' at 80 x 24, with the same
// cell and foot row, so the figure can change pose without moving.
inline constexpr ClipSpec kScenery68[] = {{"push", 0, 0, 20, 24, 4, 4, 24, 2}};
// The strip starts at y 96, so rows 0 to 95 of the sheet belong to no clip here. Twelve frames of
// 48 give the width of 576, and 96 + 48 the height of 144.
inline constexpr ClipSpec kScenery69[] = {{"roll", 0, 96, 48, 48, 12, 12, -1, 3}};
// Uses the tabby partner's cell, foot row and frame count but only the side facings, so the row
// numbers differ: walk_right is row 3 here, at y 102, and row 7 there.
inline constexpr ClipSpec kScenery70[] = {{"idle_left", 0, 0, 36, 34, 5, 5, 31, 2}, {"idle_right", 0, 34, 36, 34, 5, 5, 31, 2}, {"walk_left", 0, 68, 36, 34, 5, 5, 31, 2}, {"walk_right", 0, 102, 36, 34, 5, 5, 31, 2}};
// Wider than the other planes, 840 against 784, yet also shown at 540, so it is reduced more: 150
// * 540 / 840 = 96.4.
inline constexpr ClipSpec kScenery71[] = {{"plane", 0, 0, 840, 150, 1, 1, -1, 2, 540.0f, 96.4f}};
// clang-format on

}  // namespace table

// Lets an entry read as its sprite scale times the zoom: 0.7 * kField is 0.567. Entries without
// it, such as the icons and the interface pictures, ignore the workday zoom.
constexpr double kField = kWorkdayZoom;

// Only the path varies. The scale is 1.0, so one sheet pixel is one shown pixel, and the fields
// left out keep their defaults: no tint, no cut margins and no portrait.
#define WENDLEBY_ICON(p)                               \
    AssetSpec {                                        \
        p, Group::Icon, 16, 16, 1, table::kIcon16, 1.0 \
    }
// An icon's copy drawn for the interface's 14-pixel places (beside the original, "_14" before ".png").
#define WENDLEBY_ICON14(p)                             \
    AssetSpec {                                        \
        p, Group::Icon, 14, 14, 1, table::kIcon14, 1.0 \
    }
// Size, clip array and macro name have to agree, because nothing here ties the 12 to the cell in
// kIcon12. The suffix in the file name is likewise written by hand in each entry.
#define WENDLEBY_ICON12(p)                             \
    AssetSpec {                                        \
        p, Group::Icon, 12, 12, 1, table::kIcon12, 1.0 \
    }
// Has the same shape as the other icon macros, although a single entry uses it, and is undefined
// after the table like them.
#define WENDLEBY_ICON9(p)                            \
    AssetSpec {                                      \
        p, Group::Icon, 9, 9, 1, table::kIcon9, 1.0 \
    }
// Kept apart from the 14-pixel macro because a 13-pixel icon is a drawing of its own: reducing 14
// to 13 would drop or blend a row of pixels.
#define WENDLEBY_ICON13(p)                             \
    AssetSpec {                                        \
        p, Group::Icon, 13, 13, 1, table::kIcon13, 1.0 \
    }

// Values go by position. To reach the portrait number the animals fill the fields between with
// defaults: {} for the cut, 0 for the border, {} for the icon region. The tools stop at the icon
// region, and entries that need none of these stop earlier. Sheet sizes are written out, not
// computed, so a changed clip array needs its width and height changed here too.
inline constexpr AssetSpec kAssets[] = {
    // Animals.
    {"assets/wendleby_animals/chicken_walk.png",
     Group::Animal,
     128,
     128,
     2,
     table::kChickenWalk,
     0.7 * kField,
     0xffeece,
     Look::Plain,
     {},
     0,
     {},
     2},
    {"assets/wendleby_animals/chicken_eat.png", Group::Animal, 128, 128, 2, table::kChickenEat, 0.7 * kField,
     0xffeece},
    {"assets/wendleby_animals/sheep_walk.png",
     Group::Animal,
     512,
     512,
     3,
     table::kSheepWalk,
     0.5 * kField,
     0xf6ead7,
     Look::Plain,
     {},
     0,
     {},
     2},
    {"assets/wendleby_animals/sheep_eat.png", Group::Animal, 512, 512, 3, table::kSheepEat, 0.5 * kField,
     0xf6ead7},
    {"assets/wendleby_animals/cow_walk.png",
     Group::Animal,
     512,
     512,
     3,
     table::kCowWalk,
     0.5 * kField,
     0xf5ead7,
     Look::Plain,
     {},
     0,
     {},
     2},
    {"assets/wendleby_animals/cow_eat.png", Group::Animal, 512, 512, 3, table::kCowEat, 0.5 * kField,
     0xf5ead7},
    {"assets/wendleby_animals/pig_walk.png",
     Group::Animal,
     512,
     512,
     3,
     table::kPigWalk,
     0.5 * kField,
     0xefc9a7,
     Look::Plain,
     {},
     0,
     {},
     2},
    {"assets/wendleby_animals/pig_eat.png", Group::Animal, 512, 512, 3, table::kPigEat, 0.5 * kField,
     0xefc9a7},
    {"assets/wendleby_animals/llama_walk_0.png",
     Group::Animal,
     512,
     512,
     3,
     table::kLlamaWalk,
     0.5 * kField,
     0xf6e1bc,
     Look::Plain,
     {},
     0,
     {},
     2},
    {"assets/wendleby_animals/llama_eat_0.png", Group::Animal, 512, 512, 3, table::kLlamaEat, 0.5 * kField,
     0xf6e1bc},
    {"assets/wendleby_animals/goose_walk.png", Group::Animal, 256, 64, 2, table::kGooseWalk, 0.85 * kField,
     0xfff0d4},
    {"assets/wendleby_animals/goose_idle.png",
     Group::Animal,
     128,
     64,
     2,
     table::kGooseIdle,
     0.85 * kField,
     0xfff0d4,
     Look::Plain,
     {},
     0,
     {},
     0},
    {"assets/wendleby_animals/goose_run.png", Group::Animal, 256, 64, 2, table::kGooseRun, 0.85 * kField,
     0xfff0d4},
    {"assets/wendleby_animals/goose_flap.png", Group::Animal, 256, 64, 2, table::kGooseFlap, 0.85 * kField,
     0xfff0d4},
    {"assets/wendleby_animals/rabbit.png",
     Group::Animal,
     288,
     576,
     2,
     table::kRabbit,
     0.72 * kField,
     0xf0e9d9,
     Look::Plain,
     {},
     0,
     {},
     6},
    {"assets/wendleby_animals/wolfsheet5.png",
     Group::Animal,
     640,
     160,
     3,
     table::kDog,
     0.56 * kField,
     0xffffff,
     Look::DogCoat,
     {},
     0,
     {},
     2},
    {"assets/wendleby_animals/leader_tier1_walk.png",
     Group::Animal,
     512,
     512,
     3,
     table::kCoarseLeaderWalk,
     0.54 * kField,
     0xedf7ff,
     Look::Plain,
     {},
     0,
     {},
     2},
    {"assets/wendleby_animals/leader_tier2_walk.png",
     Group::Animal,
     512,
     512,
     3,
     table::kCoarseLeaderWalk,
     0.6 * kField,
     0xf2eaff,
     Look::Plain,
     {},
     0,
     {},
     2},
    {"assets/wendleby_animals/leader_tier3_walk.png",
     Group::Animal,
     512,
     512,
     2,
     table::kLeaderWalk,
     0.66 * kField,
     0xfff4cf,
     Look::Plain,
     {},
     0,
     {},
     2},
    // Partners.
    {"assets/wendleby_animals/partner_cat.png", Group::Partner, 96, 128, 2, table::kCat, kField},
    {"assets/wendleby_animals/partner_tabby.png", Group::Partner, 180, 408, 2, table::kTabby, 0.85 * kField},
    {"assets/wendleby_animals/partner_bird.png", Group::Partner, 96, 128, 2, table::kBird, 0.8 * kField},
    // Tools: rest, light strike, wind-up, heavy strike; icon regions as the guidebook crops them.
    {"assets/tools/tool_hand_sheet.png",
     Group::Tool,
     96,
     24,
     1,
     table::kTool,
     kField,
     0xffffff,
     Look::Plain,
     {},
     0,
     {3, 1, 19, 19}},
    {"assets/tools/tool_lasso_sheet.png",
     Group::Tool,
     96,
     24,
     1,
     table::kTool,
     kField,
     0xffffff,
     Look::Plain,
     {},
     0,
     {1, 2, 22, 22}},
    {"assets/tools/tool_shears_sheet.png",
     Group::Tool,
     96,
     24,
     1,
     table::kTool,
     kField,
     0xffffff,
     Look::Plain,
     {},
     0,
     {1, 1, 22, 22}},
    {"assets/tools/tool_gloves_sheet.png",
     Group::Tool,
     96,
     24,
     1,
     table::kTool,
     kField,
     0xffffff,
     Look::Plain,
     {},
     0,
     {2, 1, 20, 20}},
    // Icons: products and currencies.
    WENDLEBY_ICON("assets/icons/egg.png"),
    WENDLEBY_ICON("assets/icons/milk.png"),
    WENDLEBY_ICON("assets/icons/coin.png"),
    WENDLEBY_ICON("assets/icons/chicken.png"),
    WENDLEBY_ICON("assets/icons/spark.png"),
    WENDLEBY_ICON("assets/pixel_search/wool-skein.png"),
    WENDLEBY_ICON("assets/pixel_search/pork-chop.png"),
    WENDLEBY_ICON("assets/pixel_search/alpaca-fleece.png"),
    WENDLEBY_ICON("assets/pixel_search/goose-feather.png"),
    WENDLEBY_ICON("assets/pixel_search/leader-crown.png"),
    WENDLEBY_ICON("assets/pixel_search/bunny-ears.png"),
    WENDLEBY_ICON("assets/pixel_search/gold-star.png"),
    WENDLEBY_ICON("assets/pixel_search/crown-feather.png"),
    WENDLEBY_ICON("assets/pixel_search/wheat.png"),
    WENDLEBY_ICON("assets/pixel_search/harvest-seal.png"),
    WENDLEBY_ICON("assets/pixel_search/gift-box-normal.png"),
    WENDLEBY_ICON("assets/pixel_search/gift-box-golden.png"),
    WENDLEBY_ICON("assets/pixel_search/gift-box-cursed.png"),
    // Seasons.
    WENDLEBY_ICON("assets/pixel_search/season-spring.png"),
    WENDLEBY_ICON("assets/pixel_search/season-summer.png"),
    WENDLEBY_ICON("assets/pixel_search/season-autumn.png"),
    WENDLEBY_ICON("assets/pixel_search/season-winter.png"),
    // Star cores.
    WENDLEBY_ICON("assets/pixel_search/core-sc1-seal.png"),
    WENDLEBY_ICON("assets/pixel_search/core-sc2-capital.png"),
    WENDLEBY_ICON("assets/pixel_search/core-sc3-legacy.png"),
    WENDLEBY_ICON("assets/pixel_search/core-sc4-hourglass.png"),
    WENDLEBY_ICON("assets/pixel_search/core-sc5-starlight.png"),
    WENDLEBY_ICON("assets/pixel_search/core-sc6-starrain.png"),
    WENDLEBY_ICON("assets/pixel_search/core-sc7-plume.png"),
    WENDLEBY_ICON("assets/pixel_search/core-sc8-blessing.png"),
    WENDLEBY_ICON("assets/pixel_search/core-sc9-rhythm.png"),
    WENDLEBY_ICON("assets/pixel_search/core-sc10-ember.png"),
    WENDLEBY_ICON("assets/pixel_search/core-sc11-bond.png"),
    WENDLEBY_ICON("assets/pixel_search/core-sc12-fortune.png"),
    // Star-chart families.
    WENDLEBY_ICON("assets/pixel_search/wendleby-horn.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-n4-crit.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-n5-critdmg.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-n6-chase.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-n7-breaker.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-c1-lone.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-c2-pure.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-c3-diverse.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-c4-chain.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-k1-execute.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-k2-combo.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-k3-intercept.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-e2-arrival.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-e3-batch.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-e8-replenish.png"),
    WENDLEBY_ICON("assets/pixel_search/golden-egg.png"),
    WENDLEBY_ICON("assets/pixel_search/haystack.png"),
    WENDLEBY_ICON("assets/pixel_search/barrel.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-s2-dog.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-s9-cat.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-s10-bird.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-p1-dog-atk.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-p2-cat-atk.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-p3-bird-atk.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-s4-fever.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-s6-slow.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-s7-cooldown.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-s8-charge.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-l1-gift.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-l2-pool.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-l3-boost.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-w2-duration.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-w4-group.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-w6-welcome.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-w7-extend.png"),
    WENDLEBY_ICON("assets/pixel_search/harvest-bell.png"),
    WENDLEBY_ICON("assets/pixel_search/tech-x3-festival.png"),
    // Interface.
    {"assets/ui/panel_paper.png",
     Group::Ui,
     24,
     24,
     1,
     table::kPanel24,
     1.0,
     0xffffff,
     Look::Plain,
     {4, 4, 4, 4},
     4},
    {"assets/ui/panel_wood.png",
     Group::Ui,
     24,
     24,
     1,
     table::kPanel24,
     1.0,
     0xffffff,
     Look::Plain,
     {4, 4, 4, 4},
     4},
    {"assets/ui/btn_light.png",
     Group::Ui,
     24,
     24,
     1,
     table::kPanel24,
     1.0,
     0xffffff,
     Look::Plain,
     {4, 4, 4, 4},
     4},
    {"assets/ui/btn_dark.png",
     Group::Ui,
     24,
     24,
     1,
     table::kPanel24,
     1.0,
     0xffffff,
     Look::Plain,
     {4, 4, 4, 4},
     4},
    {"assets/ui/panel_modal.png",
     Group::Ui,
     48,
     48,
     1,
     table::kModal,
     1.0,
     0xffffff,
     Look::Plain,
     {9, 9, 9, 9},
     8},
    {"assets/ui/banner_ribbon.png",
     Group::Ui,
     64,
     24,
     1,
     table::kBanner,
     1.0,
     0xffffff,
     Look::Plain,
     {16, 4, 16, 4},
     0},
    {"assets/ui/beat_gem_on.png", Group::Ui, 9, 9, 1, table::kGem},
    {"assets/ui/beat_gem_off.png", Group::Ui, 9, 9, 1, table::kGem},
    {"assets/ui/medal_frame.png", Group::Ui, 20, 20, 1, table::kMedal},
    {"assets/ui/medal_frame_18.png", Group::Ui, 18, 18, 1, table::kMedal18},
    // The interface's 14-pixel copies of the icons it shows (the wallet, the seasons, the star cores).
    WENDLEBY_ICON14("assets/icons/coin_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/gold-star_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/crown-feather_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/wheat_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/tech-s4-fever_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/tech-l1-gift_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/harvest-seal_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/season-spring_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/season-summer_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/season-autumn_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/season-winter_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc1-seal_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc2-capital_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc3-legacy_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc4-hourglass_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc5-starlight_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc6-starrain_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc7-plume_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc8-blessing_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc9-rhythm_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc10-ember_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc11-bond_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/core-sc12-fortune_14.png"),
    // Sized copies: the products at 14 (the results, the species banner), 13 (the records' codex) and 12
    // (the stock grid), the star at 12 (the medal cards), the fever icon at 12 (the meter), the gift box at 9
    // (the chips).
    WENDLEBY_ICON14("assets/icons/egg_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/wool-skein_14.png"),
    WENDLEBY_ICON14("assets/icons/milk_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/pork-chop_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/alpaca-fleece_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/goose-feather_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/leader-crown_14.png"),
    WENDLEBY_ICON14("assets/pixel_search/bunny-ears_14.png"),
    WENDLEBY_ICON13("assets/icons/egg_13.png"),
    WENDLEBY_ICON13("assets/pixel_search/wool-skein_13.png"),
    WENDLEBY_ICON13("assets/icons/milk_13.png"),
    WENDLEBY_ICON13("assets/pixel_search/pork-chop_13.png"),
    WENDLEBY_ICON13("assets/pixel_search/alpaca-fleece_13.png"),
    WENDLEBY_ICON13("assets/pixel_search/goose-feather_13.png"),
    WENDLEBY_ICON13("assets/pixel_search/leader-crown_13.png"),
    WENDLEBY_ICON13("assets/pixel_search/bunny-ears_13.png"),
    WENDLEBY_ICON12("assets/pixel_search/gold-star_12.png"),
    WENDLEBY_ICON12("assets/icons/egg_12.png"),
    WENDLEBY_ICON12("assets/pixel_search/wool-skein_12.png"),
    WENDLEBY_ICON12("assets/icons/milk_12.png"),
    WENDLEBY_ICON12("assets/pixel_search/pork-chop_12.png"),
    WENDLEBY_ICON12("assets/pixel_search/alpaca-fleece_12.png"),
    WENDLEBY_ICON12("assets/pixel_search/goose-feather_12.png"),
    WENDLEBY_ICON12("assets/pixel_search/leader-crown_12.png"),
    WENDLEBY_ICON12("assets/pixel_search/bunny-ears_12.png"),
    WENDLEBY_ICON12("assets/pixel_search/tech-s4-fever_12.png"),
    WENDLEBY_ICON9("assets/pixel_search/tech-l1-gift_9.png"),
    {"assets/ui/cursor_pixel.png", Group::Ui, 32, 32, 2, table::kCursor},
    // Effects.
    {"assets/vfx/fx_wendleby_atlas.png", Group::Vfx, 512, 2432, 2, table::kFxAtlas, kField},
    {"assets/vfx/fx_boot_dust.png", Group::Vfx, 784, 552, 5, table::kBootDust, 0.34},
    {"assets/vfx/fx_iris_sparkle.png", Group::Vfx, 784, 540, 4, table::kIrisSparkle, 1.65, 0xffffff,
     Look::Additive},
    {"assets/vfx/gift_scarecrow.png", Group::Vfx, 20, 24, 2, table::kScarecrow, kField},
    {"assets/vfx/gift_honey.png", Group::Vfx, 24, 24, 2, table::kHoney, kField},
    // The landscape (tile layers at half scale, planes unscaled, props at their usual placement scale).
    // clang-format off
    {"assets/qinghe/terrain/terrain_grass_atlas_32x32.png", Group::Scenery, 192, 96, 4, table::kScenery0, 0.5 * kField},
    {"assets/qinghe/terrain/terrain_path_right_atlas_32x32.png", Group::Scenery, 64, 96, 4, table::kScenery1, 0.5 * kField},
    {"assets/qinghe/terrain/terrain_path_bottom_atlas_32x32.png", Group::Scenery, 256, 64, 4, table::kScenery2, 0.5 * kField},
    {"assets/qinghe/fences/fence_wood_h_01.png", Group::Scenery, 80, 20, 5, table::kScenery3, 0.5 * kField},
    {"assets/qinghe/fences/fence_wood_h_02.png", Group::Scenery, 80, 20, 5, table::kScenery4, 0.5 * kField},
    {"assets/qinghe/fences/fence_vine_h_01.png", Group::Scenery, 80, 20, 5, table::kScenery5, 0.5 * kField},
    {"assets/qinghe/fences/fence_vine_h_02.png", Group::Scenery, 80, 20, 5, table::kScenery6, 0.5 * kField},
    {"assets/qinghe/fences/fence_wood_v_mid.png", Group::Scenery, 10, 30, 5, table::kScenery7, 0.5 * kField},
    {"assets/qinghe/fences/fence_wood_cross.png", Group::Scenery, 16, 28, 5, table::kScenery8, 0.5 * kField},
    {"assets/qinghe/fences/fence_gate_wood.png", Group::Scenery, 38, 28, 5, table::kScenery9, 0.5 * kField},
    {"assets/qinghe/buildings/building_cottage.png", Group::Scenery, 124, 112, 4, table::kScenery10, 0.31 * kField},
    {"assets/qinghe/buildings/building_barn.png", Group::Scenery, 160, 136, 5, table::kScenery11, 0.3 * kField},
    {"assets/qinghe/foliage/tree_apple_medium.png", Group::Scenery, 60, 66, 5, table::kScenery12, 0.5 * kField},
    {"assets/qinghe/foliage/tree_oak_medium.png", Group::Scenery, 66, 72, 4, table::kScenery13, 0.55 * kField},
    {"assets/qinghe/foliage/tree_oak_large.png", Group::Scenery, 72, 84, 4, table::kScenery14, 0.6 * kField},
    {"assets/qinghe/foliage/tree_pine_cluster.png", Group::Scenery, 66, 84, 4, table::kScenery15, 0.6 * kField},
    {"assets/qinghe/foliage/tree_pine_small_01.png", Group::Scenery, 36, 60, 4, table::kScenery16, 0.55 * kField},
    {"assets/manor/theme_maple_tree.png", Group::Scenery, 60, 75, 4, table::kScenery17, 0.6 * kField},
    {"assets/qinghe/foliage/bush_round_01.png", Group::Scenery, 48, 39, 4, table::kScenery18, 0.4 * kField},
    {"assets/qinghe/foliage/bush_berry_red_02.png", Group::Scenery, 48, 36, 4, table::kScenery19, 0.4 * kField},
    {"assets/qinghe/foliage/bush_berry_red_03.png", Group::Scenery, 48, 36, 4, table::kScenery20, 0.4 * kField},
    {"assets/qinghe/foliage/bush_berry_purple_01.png", Group::Scenery, 48, 36, 4, table::kScenery21, 0.4 * kField},
    {"assets/qinghe/foliage/prop_fern_01.png", Group::Scenery, 36, 30, 4, table::kScenery22, 0.4 * kField},
    {"assets/qinghe/foliage/grass_tufts_pair.png", Group::Scenery, 40, 24, 5, table::kScenery23, 0.3 * kField},
    {"assets/wendleby_layout/flowers.png", Group::Scenery, 42, 24, 4, table::kScenery24, 0.4 * kField},
    {"assets/qinghe/foliage/prop_log_short_01.png", Group::Scenery, 48, 24, 4, table::kScenery25, 0.4 * kField},
    {"assets/qinghe/foliage/prop_rock_small_01.png", Group::Scenery, 24, 18, 4, table::kScenery26, 0.4 * kField},
    {"assets/qinghe/foliage/prop_rock_small_02.png", Group::Scenery, 18, 12, 4, table::kScenery27, 0.4 * kField},
    {"assets/wendleby_layout/road_house.png", Group::Scenery, 136, 112, 5, table::kScenery28, 0.3 * kField},
    {"assets/wendleby_layout/timber_home.png", Group::Scenery, 128, 120, 5, table::kScenery29, 0.28 * kField},
    {"assets/wendleby_layout/tool_shed.png", Group::Scenery, 96, 88, 5, table::kScenery30, 0.3 * kField},
    {"assets/wendleby_layout/granary.png", Group::Scenery, 96, 120, 5, table::kScenery31, 0.3 * kField},
    {"assets/wendleby_layout/workshop.png", Group::Scenery, 128, 104, 5, table::kScenery32, 0.3 * kField},
    {"assets/wendleby_layout/pump_house.png", Group::Scenery, 88, 104, 5, table::kScenery33, 0.28 * kField},
    {"assets/wendleby_layout/stone_shed.png", Group::Scenery, 80, 64, 3, table::kScenery34, 0.55 * kField},
    {"assets/wendleby_layout/hay_barn.png", Group::Scenery, 144, 128, 5, table::kScenery35, 0.3 * kField},
    {"assets/wendleby_layout/red_barn.png", Group::Scenery, 160, 136, 5, table::kScenery36, 0.3 * kField},
    {"assets/wendleby_layout/market_shed.png", Group::Scenery, 128, 96, 5, table::kScenery37, 0.3 * kField},
    {"assets/wendleby_layout/greenhouse.png", Group::Scenery, 128, 96, 5, table::kScenery38, 0.3 * kField},
    {"assets/manor/windmill_tower.png", Group::Scenery, 120, 165, 6, table::kScenery39, 0.23 * kField},
    {"assets/manor/windmill_blades.png", Group::Scenery, 144, 144, 7, table::kScenery40, 0.2 * kField},
    {"assets/manor/creek_bridge.png", Group::Scenery, 176, 112, 5, table::kScenery41, 0.29 * kField},
    {"assets/manor/theme_festival_arch.png", Group::Scenery, 160, 120, 4, table::kScenery42, 0.324 * kField},
    {"assets/manor/theme_lantern_post.png", Group::Scenery, 60, 150, 7, table::kScenery43, 0.24 * kField},
    {"assets/wendleby_layout/bunting.png", Group::Scenery, 120, 36, 4, table::kScenery44, 0.4 * kField},
    {"assets/manor/prop_barrel.png", Group::Scenery, 24, 30, 4, table::kScenery45, 0.4 * kField},
    {"assets/manor/prop_apple_crates.png", Group::Scenery, 48, 36, 4, table::kScenery46, 0.4 * kField},
    {"assets/manor/prop_wheelbarrow.png", Group::Scenery, 60, 42, 4, table::kScenery47, 0.4 * kField},
    {"assets/manor/prop_signpost.png", Group::Scenery, 36, 48, 4, table::kScenery48, 0.4 * kField},
    {"assets/manor/prop_water_well.png", Group::Scenery, 64, 84, 5, table::kScenery49, 0.28 * kField},
    {"assets/wendleby_layout/table.png", Group::Scenery, 48, 30, 4, table::kScenery50, 0.4 * kField},
    {"assets/wendleby_layout/rake_rack.png", Group::Scenery, 54, 48, 4, table::kScenery51, 0.4 * kField},
    {"assets/wendleby_layout/produce.png", Group::Scenery, 60, 36, 4, table::kScenery52, 0.4 * kField},
    {"assets/wendleby_layout/harvest.png", Group::Scenery, 72, 54, 4, table::kScenery53, 0.4 * kField},
    {"assets/manor/manor_chicken_coop.png", Group::Scenery, 160, 150, 6, table::kScenery54, 0.23 * kField},
    {"assets/manor/manor_hay_wool.png", Group::Scenery, 150, 108, 8, table::kScenery55, 0.18 * kField},
    {"assets/manor/manor_milk_rack.png", Group::Scenery, 144, 120, 7, table::kScenery56, 0.2 * kField},
    {"assets/manor/manor_carrot_patch.png", Group::Scenery, 140, 84, 8, table::kScenery57, 0.17 * kField},
    {"assets/wendleby_layout/qinghe_paths.png", Group::Scenery, 784, 200, 2, table::kScenery58, 1.0 * kField},
    {"assets/wendleby_layout/creek_valley_paths.png", Group::Scenery, 784, 200, 2, table::kScenery59, 1.0 * kField},
    {"assets/wendleby_layout/maple_wheat_paths.png", Group::Scenery, 784, 200, 2, table::kScenery60, 1.0 * kField},
    {"assets/wendleby_layout/festival_manor_paths.png", Group::Scenery, 784, 200, 2, table::kScenery61, 1.0 * kField},
    {"assets/wendleby_layout/creek_meander.png", Group::Scenery, 784, 48, 2, table::kScenery62, 1.0 * kField},
    {"assets/wendleby_layout/continuous_wheat.png", Group::Scenery, 152, 160, 2, table::kScenery63, 1.0 * kField},
    {"assets/wendleby_layout/leaves.png", Group::Scenery, 10, 8, 2, table::kScenery64, 1.0 * kField},
    {"assets/road_life/wendleby_villager.png", Group::Scenery, 80, 48, 2, table::kScenery65, 1.0 * kField},
    {"assets/road_life/orchard_worker.png", Group::Scenery, 80, 48, 2, table::kScenery66, 0.9 * kField},
    {"assets/road_life/barn_worker.png", Group::Scenery, 80, 48, 2, table::kScenery67, 0.9 * kField},
    {"assets/road_life/wendleby_push_pose.png", Group::Scenery, 80, 24, 2, table::kScenery68, 1.0 * kField},
    {"assets/road_life/rumbleton_cart.png", Group::Scenery, 576, 144, 3, table::kScenery69, 0.58 * kField},
    {"assets/road_life/reference_tabby.png", Group::Scenery, 180, 136, 2, table::kScenery70, 0.78 * kField},
    {"assets/road_life/paddock_road.png", Group::Scenery, 840, 150, 2, table::kScenery71, 1.0 * kField},
    // clang-format on
};
#undef WENDLEBY_ICON
#undef WENDLEBY_ICON14
#undef WENDLEBY_ICON13
#undef WENDLEBY_ICON12
#undef WENDLEBY_ICON9

// Pictures whose lone pixels are drawn on purpose (sparkles, fragments of a burst, a distant speck); the
// orphan-pixel check of the conformance test skips the clip named here (empty: every clip of the picture).
struct MeantSpecks {
    // Has to equal a path in kAssets exactly, or the exemption matches no picture.
    std::string_view path;
    // A clip name excuses just that strip, which is narrower than the empty value and leaves the
    // check active for the rest of the picture.
    std::string_view clip;
    // Text for the reader of the table: why the exception is right. A new entry should say what in
    // the drawing needs it.
    std::string_view reason;
};

// The three entries are the atlas and the two large bursts, and all excuse the whole picture. For
// the atlas that means every one of its 38 rows, including those that are not bursts.
inline constexpr MeantSpecks kMeantSpecks[] = {
    {"assets/vfx/fx_wendleby_atlas.png", "", "bursts erode into drifting one-pixel fragments as they fade"},
    {"assets/vfx/fx_boot_dust.png", "", "the dust cloud breaks into specks before it is gone"},
    {"assets/vfx/fx_iris_sparkle.png", "", "twinkles of the iris burst"},
};

// Icons whose subject is green (a sprout, a clover, a plus sign): the interface shows them as drawn and no theme
// recolours the interface, so the theme-safety check lets their green stand.
struct MeantGreen {
    // Names one file, so a sized copy is not covered by the entry of its original.
    std::string_view path;
    std::string_view reason;
};

// The sprout and the clover appear twice because each has a 14-pixel copy in kAssets; the plus
// sign exists at 16 only and needs one entry. Adding a copy of a green icon means adding its path
// here.
inline constexpr MeantGreen kMeantGreen[] = {
    {"assets/pixel_search/season-spring.png", "the spring sprout"},
    {"assets/pixel_search/season-spring_14.png", "the spring sprout"},
    {"assets/pixel_search/core-sc12-fortune.png", "the four-leaf clover"},
    {"assets/pixel_search/core-sc12-fortune_14.png", "the four-leaf clover"},
    {"assets/pixel_search/tech-w7-extend.png", "the green plus of a longer day"},
};

// Clips whose drawing ends before their fixed frame count: frames from `first_blank` on are left empty on
// purpose (the ink check lets them be, and checks that they are).
struct BlankTail {
    // Together with the clip name this selects one strip, so both must match the texts used in
    // kAssets and its clip array.
    std::string_view path;
    std::string_view clip;
    // Counted from 0, so it is also the number of frames that hold a drawing. Left at its default
    // of 0, it would declare the whole strip blank.
    int first_blank = 0;
    std::string_view reason;
};

// Frames 0 to 9 are drawn and 10 to 35 are empty, 26 of the strip's 36. Because the blank ones are
// checked as well, a longer puff needs this number raised with it.
inline constexpr BlankTail kBlankTails[] = {
    {"assets/vfx/fx_boot_dust.png", "poof", 10, "the puff grows, holds and breaks up in ten frames, then is gone"},
};

// The cursor's hot spot (the tip of the arrow).
constexpr int kCursorHotX = 2, kCursorHotY = 2;

// Taken from the array itself at compile time, so adding an entry needs no change here. The cast
// gives an int, which suits loops with a signed index.
inline constexpr int asset_count() {
    return static_cast<int>(std::size(kAssets));
}

}  // namespace wendleby::assetgen

// ---------------------------------------------------------------------------------------------------------
// Every sound the generator writes: 16-bit PCM mono at 48 kHz under assets/audio/, in the order of the
// effect table (the chirp doubles as the bird partner's sound), then the two ambience clips.
namespace wendleby::assetgen {

// Ambience marks the two long background clips; their length limits lie far above the one second
// that bounds every effect.
enum class SoundKind : uint8_t { Effect, Ambience };

// One sound file with the limits its length must keep. Sample rate and format are the same for
// all, so they are not stored per entry.
struct SoundSpec {
    std::string_view path;  // relative to the build directory
    SoundKind kind = SoundKind::Effect;
    // Lower limit in seconds. At 48000 samples a second, 0.05 is 2400 samples and the 0.02 allowed
    // for the click and the countdown is 960.
    double min_seconds = 0.0;
    // Upper limit in seconds. For the longest clip, 12 seconds is 576000 samples, or 1152000 bytes
    // of 16-bit mono sound.
    double max_seconds = 1.0;
};

// In samples per second; any conversion between a length in seconds and a sample count goes
// through it, so changing it alters every file's size.
constexpr int kSoundRate = 48000;

// The position of an entry carries meaning, as the order follows the effect table: insert a sound
// only where that table has it too. The kind does not follow from the file name: amb_chirp is an
// effect with the one-second limit, while birds is ambience with 2 to 4 seconds. There are 29
// effects, then the two ambience clips.
inline constexpr SoundSpec kSounds[] = {
    {"assets/audio/sfx_hand_light.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_hand_heavy.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_lasso_light.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_lasso_heavy.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_shears_light.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_shears_heavy.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_gloves_light.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_gloves_heavy.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_crit.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_execute.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_fever.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_leader_spawn.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_leader_clear.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_unseal.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_upgrade.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_equip.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_toggle_on.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_toggle_off.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_bag.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_rare.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_record.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_dog.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/sfx_cat.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/amb_chirp.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/pickup.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/click.wav", SoundKind::Effect, 0.02, 1.0},
    {"assets/audio/finish.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/countdown.wav", SoundKind::Effect, 0.02, 1.0},
    {"assets/audio/gate.wav", SoundKind::Effect, 0.05, 1.0},
    {"assets/audio/amb_wind.wav", SoundKind::Ambience, 8.0, 12.0},
    {"assets/audio/birds.wav", SoundKind::Ambience, 2.0, 4.0},
};

// Counts effects and ambience together, 31 now, so it is not the length of the effect table alone.
inline constexpr int sound_count() {
    return static_cast<int>(std::size(kSounds));
}

}  // namespace wendleby::assetgen
