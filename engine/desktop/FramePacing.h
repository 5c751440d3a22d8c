#pragma once
// Desktop front end: the time a frame is given. With vsync the display shows frames at its refresh
// rate, yet the clock measures each one a little longer or shorter (scheduling noise). Fed as it
// is, the fixed physics steps come unevenly (two in one frame, none in the next) and the view
// stutters; so a measured time within a tenth of an interval of a whole number of refresh
// intervals counts as exactly that many.
namespace engine {

// measured: seconds since the last frame; refreshHz: the display's rate, 0 when unknown or not
// synced (the measured time is then kept).
float PacedFrameTime(float measured, int refreshHz);

}  // namespace engine
