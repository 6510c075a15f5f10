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
//
// Some names are one file only once it is there: in a folder that does not
// tell upper from lower case, OUT.S and out.s are two new names until the
// first is written. The second output, checked again at its own open against
// the one written, is refused then, and what was written stays.
bool writes_over(const char* output_name, const char* other_name);

// What the other name of a refused output is.
enum class OtherName {
    input,            // a file the run reads
    output_to_write,  // the run's other output, not written yet
    output_written,   // the run's other output, written before this one
};

// writes_over, and when it is true, one line on standard error that says
// which file the output names and that nothing was overwritten: the open
// message that follows would read like a fault of the file itself.
bool refuses_output(const char* output_name, const char* other_name, OtherName other);
