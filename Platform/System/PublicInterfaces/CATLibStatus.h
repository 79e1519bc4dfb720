#ifndef CATLibStatus_h
#define CATLibStatus_h
// Outcome of the system library's C-style functions (environment, files,
// directories): CATLibSuccess or CATLibError.

enum CATLibStatus { CATLibError = 0, CATLibSuccess = 1 };

#endif
