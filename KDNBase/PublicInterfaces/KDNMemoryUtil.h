#ifndef KDNMemoryUtil_h
#define KDNMemoryUtil_h
// The memory a freed structure leaves behind, given back to the system.
//
// The C library keeps the heap memory a program frees for its next requests:
// after a large structure is gone (the session logged out, the PDM window of
// a loaded structure closed, a reload's links removed) most of the peak
// stays resident for as long as CATIA runs. The places that free a structure
// call GiveBackFreedMemory once the structure is gone; it hands the free
// pages of the heap back (what is still in use stays where it is), and does
// nothing where the C library offers no such call.

class KDNMemoryUtil {
 public:
  static void GiveBackFreedMemory();
};

#endif
