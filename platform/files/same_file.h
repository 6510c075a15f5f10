// The rule that keeps the user's files safe: an output never replaces an
// input or another output of the same run.
#pragma once

// True when both names open the same existing regular file, so that opening
// one for writing would empty the other. Devices never count.
bool same_existing_file(const char* name, const char* other_name);

// True when the output named output_name would write over the file that
// other_name names, an input or another output of the run (null: none): the
// same existing regular file, or, while neither exists yet, one new file
// named twice (o.s and ./o.s), which the later output would replace. Each
// output is checked against every other name before it is opened, so that a
// clash is refused before anything is written. Devices never count.
bool writes_over(const char* output_name, const char* other_name);
