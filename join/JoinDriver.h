#pragma once
// The join driver behind "Start Joining".
