#ifndef CATUuid_h
#define CATUuid_h
// A universally unique identifier: a new one is a random (version 4) UUID,
// its text form the 36 characters "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in
// lower-case hexadecimal.

#include <cstddef>

class CATUuid {
 public:
  // A new random identifier.
  CATUuid();
  // Writes the text form with its terminating zero into oText (at least 37
  // characters); a shorter buffer receives as much as fits, terminated.
  void get_text(char* oText, size_t iSize) const;

 private:
  unsigned char _bytes[16];
};

#endif
