// The simulator is part of the digduel program; its tests build its sources in.
#include "app/sim/WindowReplay.cpp"
