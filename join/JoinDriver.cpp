#include "join/JoinDriver.h"
