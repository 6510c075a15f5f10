/*
 * Holds the run's settings at their starting values, the same ones reset_flashpack puts back.
 */
#include "run_settings.h"

OutputMode output_mode = OUTPUT_SINGLE;
bool sh3_single_rom = false;
std::uint32_t output_address = 0;
const char* output_file_name[2] = {nullptr, nullptr};
const char* startup_module_name = nullptr;
const char* user_program_name = nullptr;
