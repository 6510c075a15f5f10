// Whether standard error goes where standard output goes: the same
// terminal, the same file (">log 2>&1") or the same pipe. A warning printed
// there while standard output's line is still open would otherwise be glued
// to the end of that line. One implementation for each host.
#pragma once

// True when both streams reach one terminal, file or pipe; false when they
// go to different places or when the host cannot tell.
bool errors_share_output_destination();
