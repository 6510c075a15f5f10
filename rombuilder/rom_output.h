// Writing the assembled ROM image as ROM-writer S-record files.
#pragma once

// Writes the output file or files of the run's layout from the image and its
// map. Returns the exit status: 0 when every file was written, 3 after an
// open or write failure, whose message has been printed.
int write_rom_output();
