#pragma once
// Placeholder until the document engine lands.
namespace engine {}
