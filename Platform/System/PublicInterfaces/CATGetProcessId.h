#ifndef CATGetProcessId_h
#define CATGetProcessId_h
// The operating system's identifier of this process.
//
//   const int iOwnProcess = CATGetProcessId();
//
// The same number the desktop reports as the owning process of the windows
// this process created.

int CATGetProcessId();

#endif
