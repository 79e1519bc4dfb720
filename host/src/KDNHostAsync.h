#ifndef KDNHostAsync_h
#define KDNHostAsync_h
// The commands a script starts asynchronous requests with (KDNHostAsync.cpp).

// Registers their creation by class name; once is enough, more does nothing.
void KDNHostRegisterAsyncCommands();

#endif
