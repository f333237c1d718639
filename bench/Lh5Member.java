// Writes the -lh5- coded form of a file, as the jlha library's encoder makes it,
// with the decoded size in front as 4 little-endian bytes: the payload that
// DecompressStream reads. The library encodes every input, incompressible ones
// included, where its archiver command would store them instead.
//   java -cp /usr/share/java/jlha.jar:<classes> Lh5Member <input> <output>
import java.io.ByteArrayOutputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Paths;

import jp.gr.java_conf.dangan.util.lha.CompressMethod;
import jp.gr.java_conf.dangan.util.lha.LhaProperty;

public class Lh5Member {
    public static void main(String[] args) throws Exception {
        byte[] input = Files.readAllBytes(Paths.get(args[0]));
        ByteArrayOutputStream coded = new ByteArrayOutputStream();
        int n = input.length;
        coded.write(new byte[] {(byte) n, (byte) (n >>> 8), (byte) (n >>> 16), (byte) (n >>> 24)});
        OutputStream encoder = CompressMethod.connectEncoder(coded, CompressMethod.LH5, LhaProperty.getProperties());
        encoder.write(input);
        encoder.close();
        Files.write(Paths.get(args[1]), coded.toByteArray());
    }
}
