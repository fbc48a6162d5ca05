/*
 * Defines the program's title as one inline constant string in namespace kestane.
 */
#pragma once

namespace kestane {
inline constexpr const char* ProgramTitle = "Kestane Pusula SQL";
} // namespace kestane
