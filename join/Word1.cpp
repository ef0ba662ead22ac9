#include "join/Word1.h"
