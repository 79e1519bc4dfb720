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
//
// Handing the pages back takes a while for a large heap (the C library walks
// its free lists and the kernel unmaps every page), and nobody needs to wait
// for it: GiveBackFreedMemory asks one worker of the process to do it and
// returns at once. Asks that come while the worker is busy are served by
// one more round once it is done. The worker is started at the first ask
// and ended at the process's exit (the round it is in is finished first).

class KDNMemoryUtil {
 public:
  static void GiveBackFreedMemory();
  // Returns once every give-back asked for before the call is done, the
  // XML trees' pages included (CATXMLPool::WaitForReturnedPages): for
  // measuring what the process holds afterwards.
  static void WaitForGiveBack();
};

#endif
