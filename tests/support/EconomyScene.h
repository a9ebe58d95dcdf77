#pragma once
#include <nlohmann/json.hpp>

#include "support/World.h"

namespace fortfire::testing {

// Adds the economy to a shell main scene: bank, rewards with three roulettes (declines 0, 3
// and 5; sections [0, 0.3] x2, [0.3, 0.7] x3, [0.7, 1] x5), bonus offer, skin shop (three slots;
// pages alpha bravo charlie / delta echo), win unlocker (charlie 2 wins, delta 7 wins), the
// result, roulette, shop, settings and rate-us screens without their looks. Writes the skins
// alpha and bravo (Default), charlie and delta (Progressive), echo (Soft, 100), fox (Ad), the
// section template and the store page configuration into the world's assets.
void AddEconomy(World& world, nlohmann::json& main);

}  // namespace fortfire::testing
