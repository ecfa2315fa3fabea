// The region selector as its own program, as `tarvix --bolge` runs it.
#include "launcher/bolge_sec.h"

int main(int argc, char** argv) { return tarvix::bolge_sec_main(argc, argv); }
