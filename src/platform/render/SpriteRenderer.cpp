/*
 * Enters each dot in its type's RenderRegistry when constructed and takes it out when destroyed.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace platform {

PLATFORM_COMPONENT(SpriteRenderer);

SpriteRenderer::SpriteRenderer() { RenderRegistry<SpriteRenderer>::Add(this); }
SpriteRenderer::~SpriteRenderer() { RenderRegistry<SpriteRenderer>::Remove(this); }

}  // namespace platform
