// A library beside the test plug-in that is no form plug-in.
extern "C" __attribute__((visibility("default"))) int SinEntradas()
{
    return 0;
}
