#ifndef CATLiveComponents_h
#define CATLiveComponents_h
// Counts of the components made by name (CATInstantiateComponent) that are
// still alive, for leak checks: a component counts from its creation until
// its last reference is released, under the late type it was made as.

// The live components made as iLateType (0 for an unknown name).
int CATGetLiveComponents(const char* iLateType);
// The live components made by name, whatever their late type.
int CATGetLiveComponents();

#endif
