// A library that answers every cadastral reference as valid: planted where a
// loader that widens the file name would look, it must never be the one used.
extern "C" __attribute__((visibility("default"))) int VRef(char*, char*, int, const char*, const char*)
{
    return 1;
}
