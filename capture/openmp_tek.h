#pragma once
// Tesseract's network opens an OpenMP region for every time step of every layer (the four gates of
// an LSTM as parallel sections, the outputs of a fully connected layer as a parallel loop). We give
// each engine one thread and share the rows among engines instead, so those regions only cost:
// libgomp builds a team of one and wakes it with a futex call, tens of thousands of times per chat
// read, a fifth of its time on a virtual machine. On Linux this module therefore defines the
// libgomp entry points Tesseract calls, and the program's definitions take the place of libgomp's:
// a region runs on the calling thread, its sections in order, as a team of one runs them. Sections
// entered through libgomp itself (some other library's own team) still go to libgomp.

namespace tarvix::oku {

// Makes OpenMP regions entered from the calling thread run on that thread alone, where the entry
// points above are not ours (other systems); looked up at run time, so that builds of Tesseract
// without OpenMP need nothing.
void openmp_tek_is_parcacigi();

// Whether this program's serial entry points are the ones Tesseract's regions reach.
bool openmp_seri_etkin();

}  // namespace tarvix::oku
