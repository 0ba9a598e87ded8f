// The SDL backend of the machine.
#include <SDL.h>
