#include "partesprueba.h"
