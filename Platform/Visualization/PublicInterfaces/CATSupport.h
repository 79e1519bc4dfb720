#ifndef CATSupport_h
#define CATSupport_h
// The drawing support of a viewer, on which renders are made. The stand-in
// draws nothing on screen: the support only ties a render to its viewer.

class CATSupport {
 public:
  CATSupport() = default;
  CATSupport(const CATSupport&) = delete;
  CATSupport& operator=(const CATSupport&) = delete;
};

#endif
