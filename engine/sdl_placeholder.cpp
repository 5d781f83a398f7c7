// Keeps the SDL backend library non-empty until its first backend lands.
