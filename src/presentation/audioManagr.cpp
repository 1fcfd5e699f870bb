#include "presentation/audioManagr.hpp"

void audioManagr::Awake() { anudioInstance = this; }

void audioManagr::PlayHitAudio(COLOR_TYPE) {}
void audioManagr::SwoonAudio() {}
void audioManagr::DieAudio() {}
void audioManagr::RedieAudio() {}
