// Runs flashpack with the content of a file as its output address: the
// fuzzer writes files, and this turns one into the command-line argument.
//   flashpack_address_fuzz <startup module> <user program> <address file> <output>
#include <cstdio>
#include <string>

int flashpack_main(int argc, char** argv);

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fputs("usage: flashpack_address_fuzz startup user address-file output\n", stderr);
        return 64;
    }
    // An argument ends at its first NUL byte, whatever the file holds after it.
    std::string address;
    if (std::FILE* file = std::fopen(argv[3], "rb")) {
        for (int c = std::getc(file); c != EOF && c != 0; c = std::getc(file)) address += static_cast<char>(c);
        std::fclose(file);
    }
    char* arguments[] = {argv[0], argv[1], argv[2], address.data(), argv[4], nullptr};
    return flashpack_main(5, arguments);
}
