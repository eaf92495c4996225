// The moment every foil shows, in seconds: the one held by the global "_CardClock" while
// "_CardClockSet" is on, else the time since start-up. A card of the table reads it here, as no
// one sets its material's clock each frame.
uniform float _CardClock;
uniform float _CardClockSet;

float FoilClock() { return _CardClockSet > 0.5 ? _CardClock : uSeconds; }
