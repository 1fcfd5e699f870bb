/*
 * Puts the current face on the rig at wake-up and then advances on request.
 */
#include "player/ExampleSwapMaterials.hpp"

#include "player/AnimalRig.hpp"

void ExampleSwapMaterials::Awake() {
  if (!rend) rend = GetComponent<AnimalRig>();
  if (rend && faceNum >= 0 && faceNum < int(materials.size())) rend->SetFace(materials[size_t(faceNum)]);
}

void ExampleSwapMaterials::SetFaceNum() {
  if (materials.empty()) return;
  // With 12 faces, 11 goes back to 0.
  faceNum = faceNum + 1 >= int(materials.size()) ? 0 : faceNum + 1;
  if (rend) rend->SetFace(materials[size_t(faceNum)]);
}
