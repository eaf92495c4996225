/*
 * Holds a fixed table that turns a layer's asset name into the texture to sample, the part of the
 * layer's box to cover and the part of the texture to read. It does no drawing or loading: a
 * caller looks up a name and applies the two rectangles itself. They count from opposite edges,
 * Crop from the top and Uv from the bottom, so a vertical position can't be copied from one to the
 * other. Frame keys must match the names that LiveCardLayout::Frame gives, letter for letter. The
 * sheet's name is written out in each row, so renaming it means changing these rows along with
 * IconSheet.
 */
#include "presentation/cards/live/live_card_templates.h"

namespace quennath::presentation {

// The map is built on the first call and every later call returns the same one, so references into
// it stay good until exit. The transparent comparator lets find take a string_view without
// building a string; an unknown name gives end(). Where icons are trimmed or spill over, Crop and
// Uv change together to keep the scale: a full trigger icon samples 0.125 of the sheet's width,
// and "trigger:reveal.svg" samples 0.125 * 1.2148438 = 0.15185547, its Crop starting at -0.109375,
// left of its box. Resizing one rectangle alone would stretch the picture. "textbox.png" and
// "textmask.png" share one Crop so that they line up.
const std::map<std::string, LiveCardTemplates::Piece, std::less<>>& LiveCardTemplates::Pieces() {
  // A frame is a texture of its own and samples all of it; every other piece lies on the icon
  // sheet, and its crop places it inside the card-sized box of its layer.
  // clang-format off
  static const std::map<std::string, Piece, std::less<>> pieces = {
      {"Fury BG fullbleed.png", {"LiveCardFrame-Fury", {0.07272727F, 0.06072027F, 0.8545455F, 0.87855947F}, {0, 0, 1, 1}}},
      {"Gold BG fullbleed.png", {"LiveCardFrame-Gold", {0.07272727F, 0.06072027F, 0.8545455F, 0.87855947F}, {0, 0, 1, 1}}},
      {"Legend BG fullbleed.png", {"LiveCardFrame-Legend", {0.07272727F, 0.06072027F, 0.8545455F, 0.87855947F}, {0, 0, 1, 1}}},
      {"Mana BG fullbleed.png", {"LiveCardFrame-Mana", {0.07272727F, 0.06072027F, 0.8545455F, 0.87855947F}, {0, 0, 1, 1}}},
      {"Sparks BG fullbleed.png", {"LiveCardFrame-Sparks", {0.07272727F, 0.06072027F, 0.8545455F, 0.87855947F}, {0, 0, 1, 1}}},
      {"Universal BG fullbleed.png", {"LiveCardFrame-Universal", {0.07272727F, 0.06072027F, 0.8545455F, 0.87855947F}, {0, 0, 1, 1}}},
      {"Wish BG fullbleed.png", {"LiveCardFrame-Wish", {0.07272727F, 0.06072027F, 0.8545455F, 0.87855947F}, {0, 0, 1, 1}}},
      {"arena.png", {"LiveCardIcons", {0.67158437F, 0.049302325F, 0.11032713F, 0.06883721F}, {0.7963867F, 0.45507812F, 0.083984375F, 0.036132812F}}},
      {"atk.png", {"LiveCardIcons", {0, 0.118139535F, 0.24438743F, 0.09906977F}, {0.45703125F, 0.51342773F, 0.18603516F, 0.052001953F}}},
      {"cost:bounty.svg", {"LiveCardIcons", {0.00390625F, 0, 0.99609375F, 1}, {0.7163086F, 0.7915039F, 0.12451172F, 0.0625F}}},
      {"cost:fury.svg", {"LiveCardIcons", {0.00390625F, 0, 0.99609375F, 1}, {0.01171875F, 0.6513672F, 0.12451172F, 0.0625F}}},
      {"cost:gold.svg", {"LiveCardIcons", {0, 0, 0.99609375F, 1}, {0.15966797F, 0.6513672F, 0.12451172F, 0.0625F}}},
      {"cost:mana.svg", {"LiveCardIcons", {0.00390625F, 0, 0.9921875F, 1}, {0.3076172F, 0.6513672F, 0.12402344F, 0.0625F}}},
      {"cost:sparks.svg", {"LiveCardIcons", {0.00390625F, 0, 0.99609375F, 1}, {0.45507812F, 0.6513672F, 0.12451172F, 0.0625F}}},
      {"cost:universal.svg", {"LiveCardIcons", {0.00390625F, 0, 0.9921875F, 1}, {0.60302734F, 0.6513672F, 0.12402344F, 0.0625F}}},
      {"creature.png", {"LiveCardIcons", {0.67158437F, 0.049302325F, 0.11032713F, 0.06883721F}, {0.9038086F, 0.45507812F, 0.083984375F, 0.036132812F}}},
      {"equipment.png", {"LiveCardIcons", {0.67158437F, 0.049302325F, 0.11032713F, 0.06883721F}, {0.01171875F, 0.39135742F, 0.083984375F, 0.036132812F}}},
      {"fury.png", {"LiveCardIcons", {0.7543297F, 0.049302325F, 0.177678F, 0.06883721F}, {0.119140625F, 0.39135742F, 0.1352539F, 0.036132812F}}},
      {"gold.png", {"LiveCardIcons", {0.7543297F, 0.049302325F, 0.177678F, 0.06883721F}, {0.27783203F, 0.39135742F, 0.1352539F, 0.036132812F}}},
      {"legendary.png", {"LiveCardIcons", {0.67158437F, 0.049302325F, 0.11032713F, 0.06883721F}, {0.43652344F, 0.39135742F, 0.083984375F, 0.036132812F}}},
      {"legendarycreature.png", {"LiveCardIcons", {0.7543297F, 0.049302325F, 0.177678F, 0.06883721F}, {0.5439453F, 0.39135742F, 0.1352539F, 0.036132812F}}},
      {"mana.png", {"LiveCardIcons", {0.7543297F, 0.049302325F, 0.177678F, 0.06883721F}, {0.7026367F, 0.39135742F, 0.1352539F, 0.036132812F}}},
      {"shield.png", {"LiveCardIcons", {0.7536883F, 0.118139535F, 0.24631174F, 0.09906977F}, {0.6665039F, 0.51342773F, 0.1875F, 0.052001953F}}},
      {"sparks.png", {"LiveCardIcons", {0.7543297F, 0.049302325F, 0.177678F, 0.06883721F}, {0.01171875F, 0.34350586F, 0.1352539F, 0.036132812F}}},
      {"spell.png", {"LiveCardIcons", {0.67158437F, 0.049302325F, 0.11032713F, 0.06883721F}, {0.17041016F, 0.34350586F, 0.083984375F, 0.036132812F}}},
      {"statsribbon.png", {"LiveCardIcons", {0, 0.118139535F, 1, 0.09906977F}, {0.01171875F, 0.43920898F, 0.76123047F, 0.052001953F}}},
      {"textbox.png", {"LiveCardIcons", {0.053239256F, 0.7060465F, 0.89480436F, 0.24465117F}, {0.01171875F, 0.86572266F, 0.68115234F, 0.12841797F}}},
      {"textmask.png", {"LiveCardIcons", {0.053239256F, 0.7060465F, 0.89480436F, 0.24465117F}, {0.01171875F, 0.72558594F, 0.68115234F, 0.12841797F}}},
      {"trap.png", {"LiveCardIcons", {0.67158437F, 0.049302325F, 0.11032713F, 0.06883721F}, {0.27783203F, 0.34350586F, 0.083984375F, 0.036132812F}}},
      {"trigger:active.svg", {"LiveCardIcons", {0, 0, 1, 1}, {0.7504883F, 0.6513672F, 0.125F, 0.0625F}}},
      {"trigger:curse.svg", {"LiveCardIcons", {0, 0, 1, 1}, {0.01171875F, 0.57714844F, 0.125F, 0.0625F}}},
      {"trigger:entrance.svg", {"LiveCardIcons", {0, 0, 1, 1}, {0.16015625F, 0.57714844F, 0.125F, 0.0625F}}},
      {"trigger:hand.svg", {"LiveCardIcons", {0, 0, 1, 1}, {0.30859375F, 0.57714844F, 0.125F, 0.0625F}}},
      {"trigger:haunt.svg", {"LiveCardIcons", {0, 0, 1, 1}, {0.45703125F, 0.57714844F, 0.125F, 0.0625F}}},
      {"trigger:passive.svg", {"LiveCardIcons", {0, 0, 1, 1}, {0.60546875F, 0.57714844F, 0.125F, 0.0625F}}},
      {"trigger:reveal.svg", {"LiveCardIcons", {-0.109375F, 0, 1.2148438F, 1}, {0.75390625F, 0.57714844F, 0.15185547F, 0.0625F}}},
      {"trigger:sword.svg", {"LiveCardIcons", {0, 0, 1, 1}, {0.01171875F, 0.5029297F, 0.125F, 0.0625F}}},
      {"trigger:trap.svg", {"LiveCardIcons", {0, 0, 1, 1}, {0.16015625F, 0.5029297F, 0.125F, 0.0625F}}},
      {"trigger:wish.svg", {"LiveCardIcons", {0, 0, 1, 1}, {0.30859375F, 0.5029297F, 0.125F, 0.0625F}}},
      {"universal.png", {"LiveCardIcons", {0.7543297F, 0.049302325F, 0.177678F, 0.06883721F}, {0.3852539F, 0.34350586F, 0.1352539F, 0.036132812F}}},
      {"wish.png", {"LiveCardIcons", {0.67158437F, 0.049302325F, 0.11032713F, 0.06883721F}, {0.5439453F, 0.34350586F, 0.083984375F, 0.036132812F}}},
  };
  // clang-format on
  return pieces;
}

}  // namespace quennath::presentation
